#include "manager/wizard/wizard_buttons.h"

#include "manager/notes/run_state.h"

#include <QCoreApplication>

WizardRun WizardRunOf(bool splitRunning, std::int32_t stopState) {
  if (!splitRunning) return WizardRun::WIZARD_RUN_IDLE;
  switch (stopState) {
    case RUN_STATE_PAUSED: return WizardRun::WIZARD_RUN_STOP_ASKED;
    case RUN_STATE_STOP: return WizardRun::WIZARD_RUN_STOPPING;
    default: return WizardRun::WIZARD_RUN_RUNNING;
  }
}

WizardButtons DecideWizardButtons(int page, WizardRun run) {
  const bool running = run != WizardRun::WIZARD_RUN_IDLE;
  const bool last = page == kWizardPageCount - 1;
  WizardButtons buttons;
  // A running split keeps the wizard on its page.
  buttons.back = page > 0 && !running;
  buttons.next = !running;
  buttons.nextFinishes = last;
  buttons.nextText = last ? QCoreApplication::translate("Window", "Finish")
                          : QCoreApplication::translate("Window", "Next>");
  // Off while the stop question is open, and after a yes until the split has ended.
  buttons.third = run != WizardRun::WIZARD_RUN_STOP_ASKED && run != WizardRun::WIZARD_RUN_STOPPING;
  buttons.thirdText = running ? QCoreApplication::translate("Window", "Stop")
                              : QCoreApplication::translate("Window", "Cancel");
  buttons.addNewCommand = buttons.back;
  buttons.backCommand = buttons.back;
  buttons.nextCommand = buttons.next && !last;
  buttons.stopCommand = last && running;
  return buttons;
}

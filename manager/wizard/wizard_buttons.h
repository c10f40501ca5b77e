// The one rule for the wizard's moves: from the page shown and the split's run state, which
// of the sheet's three buttons (Back, Next or Finish, Cancel or Stop) are enabled and what
// they read, and which of the frame's wizard commands are enabled. The sheet applies it to
// its buttons whenever the page or the run state changes and refuses a move it does not
// allow; the frame applies it to its commands. Pure values; any thread.
#pragma once

#include <QString>

#include <cstdint>

// Pages: 0 the source, 1 the operation, 2 the status page (the last).
constexpr int kWizardPageCount = 3;

// The split as the buttons see it.
enum class WizardRun : int {
  WIZARD_RUN_IDLE = 0,        // no split started
  WIZARD_RUN_RUNNING = 1,     // a split runs, no stop asked
  WIZARD_RUN_STOP_ASKED = 2,  // the stop question is open
  WIZARD_RUN_STOPPING = 3,    // the stop is confirmed; the split has not ended yet
};

// `splitRunning` with the status page's stop state (RUN_STATE_*).
WizardRun WizardRunOf(bool splitRunning, std::int32_t stopState);

struct WizardButtons {
  // The sheet's buttons along the band.
  bool back = false;
  bool next = false;
  bool nextFinishes = false;  // the last page's Next is "Finish": back to the first page
  QString nextText;
  bool third = false;  // "Cancel" closes the window, "Stop" asks to stop the split
  QString thirdText;
  // The frame's commands; a default value (no wizard yet) enables none.
  bool addNewCommand = false;
  bool backCommand = false;
  bool nextCommand = false;  // never Finish: only the button finishes
  bool stopCommand = false;

  bool operator==(const WizardButtons&) const = default;
};

WizardButtons DecideWizardButtons(int page, WizardRun run);

// The one rule for the wizard's buttons and the frame's wizard commands, over every page and
// every state of the split.
#include "manager/wizard/wizard_buttons.h"
#include "manager/notes/run_state.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr WizardRun kIdle = WizardRun::WIZARD_RUN_IDLE;
constexpr WizardRun kRunning = WizardRun::WIZARD_RUN_RUNNING;
constexpr WizardRun kAsked = WizardRun::WIZARD_RUN_STOP_ASKED;
constexpr WizardRun kStopping = WizardRun::WIZARD_RUN_STOPPING;

TEST(WizardButtons, EveryPageInEveryRunState) {
  // buttons: Back, Next, third ("+" enabled, "-" not); commands: Add New NSF, Back, Next, Stop.
  const struct {
    int page;
    WizardRun run;
    const char* buttons;
    const char* nextText;
    const char* thirdText;
    const char* commands;
  } cases[] = {
      {0, kIdle, "-++", "Next>", "Cancel", "--+-"},
      {0, kRunning, "--+", "Next>", "Stop", "----"},
      {0, kAsked, "---", "Next>", "Stop", "----"},
      {0, kStopping, "---", "Next>", "Stop", "----"},
      {1, kIdle, "+++", "Next>", "Cancel", "+++-"},
      {1, kRunning, "--+", "Next>", "Stop", "----"},
      {1, kAsked, "---", "Next>", "Stop", "----"},
      {1, kStopping, "---", "Next>", "Stop", "----"},
      // The last page finishes through its button only; its Stop command follows the split.
      {2, kIdle, "+++", "Finish", "Cancel", "++--"},
      {2, kRunning, "--+", "Finish", "Stop", "---+"},
      {2, kAsked, "---", "Finish", "Stop", "---+"},
      {2, kStopping, "---", "Finish", "Stop", "---+"},
  };
  const auto marks = [](std::initializer_list<bool> on) {
    std::string text;
    for (const bool enabled : on) text += enabled ? '+' : '-';
    return text;
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "page " << c.page << ", run " << static_cast<int>(c.run));
    const WizardButtons b = DecideWizardButtons(c.page, c.run);
    EXPECT_EQ(marks({b.back, b.next, b.third}), c.buttons);
    EXPECT_EQ(b.nextText.toStdString(), c.nextText);
    EXPECT_EQ(b.nextFinishes, c.page == kWizardPageCount - 1);
    EXPECT_EQ(b.thirdText.toStdString(), c.thirdText);
    EXPECT_EQ(marks({b.addNewCommand, b.backCommand, b.nextCommand, b.stopCommand}), c.commands);
  }
}

TEST(WizardButtons, RunStateFromTheSplitAndItsStopState) {
  const struct {
    bool running;
    std::int32_t stopState;
    WizardRun run;
  } cases[] = {
      // A stop state left from an ended split no longer counts.
      {false, RUN_STATE_RUNNING, kIdle}, {false, RUN_STATE_STOP, kIdle},
      {false, RUN_STATE_PAUSED, kIdle},  {true, RUN_STATE_RUNNING, kRunning},
      {true, RUN_STATE_PAUSED, kAsked},  {true, RUN_STATE_STOP, kStopping},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WizardRunOf(c.running, c.stopState), c.run)
        << "running " << c.running << ", stop state " << c.stopState;
  }
}

}  // namespace

// The real main window, offscreen, for widget tests: a CMainFrame with the scripted dialog
// seam and private registry hives, its start-up message handled, the wizard on page 0.
//
//   ShellFixture shell;                        // inside a Qt Test slot (QApplication exists)
//   shell.Dialogs().QueuePath("/data/mail.nsf");
//   shell.Frame().Action(CMainFrame::ID_WIZARD_NEXT)->trigger();
//   QVERIFY(shell.WaitForPage(1));
//
// Page tests: reach your page with Sheet().SetCurPage(n) + ShowCurrentPage(false) or through
// the commands, answer dialogs through Dialogs(), and read Dialogs().Requests() for what
// was asked. PageMessageSpy records or refuses the wizard's page messages; FakeSplitRun
// stands in for a running split.
#pragma once

#include "manager/app/appsettings.h"
#include "manager/app/mainframe.h"
#include "manager/wizard/mainsheet.h"
#include "manager/wizard/splitrun.h"
#include "platform/kit/scripteddialogs.h"
#include "tests/support/scoped_env.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QTemporaryDir>

#include <memory>

class ShellFixture {
 public:
  // `userHive`: the text of the user's registry hive before the frame reads it (INI form).
  explicit ShellFixture(const QByteArray& userHive = QByteArray());
  ~ShellFixture();

  CMainFrame& Frame() { return *frame_; }
  CVSMainSheet& Sheet() { return *frame_->Wizard(); }
  vq::kit::CScriptedDialogs& Dialogs() { return dialogs_; }
  const CAppSettings& Settings() const { return *settings_; }
  // The folder holding the hives (and free for the test's own files).
  QString Folder() const { return dir_.path(); }

  // Delivers posted events (the wizard's page messages among them).
  static void Settle();
  // Settles until the wizard shows `page`; false when it does not within a few seconds.
  bool WaitForPage(int page);
  // Moves the wizard to `page` directly (no commit requests), as a test shortcut.
  void GoToPage(int page);

  static inline const QByteArray kSettingsSection =
      "[SOFTWARE\\Velmora Quendra Full\\Velmora Quendra Full Version\\QuendraSettingsFull]\n";

 private:
  QTemporaryDir dir_;
  ScopedEnv registryDir_{"VQ_REGISTRY_DIR", dir_.path().toUtf8()};
  vq::kit::CScriptedDialogs dialogs_;
  std::unique_ptr<CAppSettings> settings_;
  std::unique_ptr<CMainFrame> frame_;
};

// Watches one page for the wizard's page messages (entered, leave, commit), recording each with its
// parameter; with Refuse(type) it answers that message with 1 instead of the page.
class PageMessageSpy : public QObject {
 public:
  explicit PageMessageSpy(QObject* page);

  void Refuse(int type) { refused_ << type; }
  // (event type, wParam) in order of arrival.
  QList<QPair<int, long long>> messages;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QList<int> refused_;
};

// A split that has started and records the stop states it is given.
class FakeSplitRun : public ISplitRun {
 public:
  bool IsStarted() const override { return started; }
  void SetStopState(std::int32_t state) override { states << state; }

  bool started = true;
  QList<std::int32_t> states;
};

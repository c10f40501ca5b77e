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
// was asked. PageCallSpy records or refuses the sheet's protocol calls to a page;
// FakeSplitRun stands in for a running split.
#pragma once

#include "manager/app/appsettings.h"
#include "manager/app/mainframe.h"
#include "manager/wizard/dlgcustum.h"
#include "manager/wizard/mainsheet.h"
#include "manager/wizard/page_call_watcher.h"
#include "manager/wizard/splitrun.h"
#include "platform/kit/scripteddialogs.h"
#include "tests/support/scoped_env.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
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

  // Delivers posted events (the pages' queued OnPageEntered among them).
  static void Settle();
  // Settles until the wizard shows `page`; false when it does not within a few seconds.
  bool WaitForPage(int page);
  // Moves the wizard to `page` directly (no commit requests), as a test shortcut.
  void GoToPage(int page);
  // Opens through the seam, each answered by `answer`: the Date and Year Range dialogs
  // (page 1's modes), the NSF File Search (page 0), About and Customize. Ends on page 0.
  void OpenEachDialog(const vq::kit::CScriptedDialogs::ModalScript& answer);

  static inline const QByteArray kSettingsSection =
      "[SOFTWARE\\Velmora Quendra Full\\Velmora Quendra Full Version\\QuendraSettingsFull]\n";

 private:
  QTemporaryDir dir_;
  ScopedEnv registryDir_{"VQ_REGISTRY_DIR", dir_.path().toUtf8()};
  vq::kit::CScriptedDialogs dialogs_;
  std::unique_ptr<CAppSettings> settings_;
  std::unique_ptr<CMainFrame> frame_;
};

// Watches one page for the sheet's protocol calls (entered, leave, commit), recording each with
// its argument; with Refuse(call) it answers that call with 1 instead of the page.
class PageCallSpy : public IPageCallWatcher {
 public:
  explicit PageCallSpy(CDlgCustum* page);
  ~PageCallSpy() override;
  PageCallSpy(const PageCallSpy&) = delete;
  PageCallSpy& operator=(const PageCallSpy&) = delete;

  void Refuse(int call) { refused_ << call; }
  // (PageCall, 1 for a new file's entry else 0) in order of arrival.
  QList<QPair<int, long long>> messages;

  bool OnPageCall(PageCall call, bool newFile) override;

 private:
  QPointer<CDlgCustum> page_;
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

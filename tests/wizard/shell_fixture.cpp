/*
 * Brings up a real main window over a private settings folder and steers its wizard for tests. The
 * constructor seeds the hive, builds settings and frame, then posts the start-up message, which
 * the wait for page 0 delivers. Page moves and dialog openings rely on Settle to run the events
 * they leave queued. A separate spy hooks into one page to log and optionally refuse its calls.
 */
#include "tests/wizard/shell_fixture.h"

#include "manager/wizard/operationpage.h"
#include "manager/wizard/sourcepage.h"

#include <QAction>
#include <QCoreApplication>
#include <QRadioButton>
#include <QDeadlineTimer>
#include <QFile>
#include <QTest>

namespace {
const QString kApplicationName = QStringLiteral("Velmora Quendra Full Version");
}

ShellFixture::ShellFixture(const QByteArray& userHive) {
  QCoreApplication::setApplicationName(kApplicationName);
  if (!userHive.isEmpty()) {
    // Must be written before the settings object and the frame are created, or they could start
    // without the seeded values.
    QFile hive(dir_.filePath(QStringLiteral("HKEY_CURRENT_USER.ini")));
    if (hive.open(QIODevice::WriteOnly)) hive.write(userHive);
  }
  settings_ = std::make_unique<CAppSettings>(QStringLiteral("Velmora Quendra Full"), kApplicationName,
                                             QStringLiteral("QuendraSettingsFull"));
  frame_ = std::make_unique<CMainFrame>(*settings_, dialogs_);
  frame_->show();
  QCoreApplication::postEvent(frame_.get(), new QEvent(CMainFrame::kStartupMessage));
  WaitForPage(0);
}

// The frame holds on to the settings and dialogs it was built with, so it goes first.
ShellFixture::~ShellFixture() { frame_.reset(); }

void ShellFixture::OpenEachDialog(const vq::kit::CScriptedDialogs::ModalScript& answer) {
  GoToPage(1);
  CDlgOperationPage& operation = *Sheet().OperationPage();
  for (SplitOperation mode : {SPLIT_BY_DATE, SPLIT_BY_YEAR}) {
    // The answer is queued before the click, ready when the dialog asks for it.
    dialogs_.QueueModal(answer);
    operation.ModeButton(mode)->click();
    Settle();
  }
  GoToPage(0);
  dialogs_.QueueModal(answer);
  Sheet().SourcePage()->OnSearch();
  for (int command : {CMainFrame::ID_APP_ABOUT, CMainFrame::ID_VIEW_CUSTOMIZE}) {
    dialogs_.QueueModal(answer);
    frame_->Action(command)->trigger();
    Settle();
  }
}

void ShellFixture::Settle() {
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

bool ShellFixture::WaitForPage(int page) {
  const QDeadlineTimer deadline(5000);
  while (!deadline.hasExpired()) {
    Settle();
    if (frame_->Wizard() != nullptr && frame_->Wizard()->ShownPage() == page) {
      Settle();  // the page's entry message
      return true;
    }
    QTest::qWait(10);
  }
  return false;
}

void ShellFixture::GoToPage(int page) {
  Sheet().SetCurPage(page);
  Sheet().ShowCurrentPage(false);
  Settle();
}

PageCallSpy::PageCallSpy(CDlgCustum* page) : page_(page) { page->SetCallWatcher(this); }

PageCallSpy::~PageCallSpy() {
  // The guarded pointer turns null if the page dies first, so the spy may outlive it.
  if (page_ != nullptr) page_->SetCallWatcher(nullptr);
}

bool PageCallSpy::OnPageCall(PageCall call, bool newFile) {
  // Recorded before the refusal check, so refused calls appear in the list too.
  messages.append({call, newFile ? 1 : 0});
  return refused_.contains(call);
}

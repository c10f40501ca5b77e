/*
 * Builds settings and a frame over an optional hive file, posts the start-up event, then pumps the
 * event loop until the wanted page shows; the spy stays hooked to its page while both live.
 */
#include "tests/wizard/shell_fixture.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QTest>

namespace {
const QString kApplicationName = QStringLiteral("Velmora Quendra Full Version");
}

ShellFixture::ShellFixture(const QByteArray& userHive) {
  QCoreApplication::setApplicationName(kApplicationName);
  if (!userHive.isEmpty()) {
    // Written before the settings and frame exist, so both start from this content.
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

ShellFixture::~ShellFixture() { frame_.reset(); }

void ShellFixture::Settle() {
  // Handlers may post further events, which the repeated passes pick up.
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

bool ShellFixture::WaitForPage(int page) {
  const QDeadlineTimer deadline(5000);
  while (!deadline.hasExpired()) {
    Settle();
    // The wait can begin before there is a wizard, hence the null test.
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
  // The QPointer turns null if the page was destroyed first.
  if (page_ != nullptr) page_->SetCallWatcher(nullptr);
}

bool PageCallSpy::OnPageCall(PageCall call, bool newFile) {
  messages.append({call, newFile ? 1 : 0});
  // Refused calls are recorded too, and a refusal lasts for the spy's lifetime.
  return refused_.contains(call);
}

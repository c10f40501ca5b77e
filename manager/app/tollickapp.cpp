#include "manager/app/tollickapp.h"

#include "manager/app/instance_raise.h"
#include "manager/notes/messages.h"
#include "platform/os/messagebox.h"

#include <QCoreApplication>

CTollickApp::CTollickApp() : mutex_(kMutexName) {}

bool CTollickApp::InitInstance() {
  // Every later caption and the frame's title use this name.
  QCoreApplication::setApplicationName(kApplicationName);

  if (mutex_.alreadyExists()) {
    AskRunningInstanceToRaise(kMutexName);  // the user sees the window they already have
    vq::os::showMessageBox(kMsgAnotherInstance, QCoreApplication::applicationName());
    return false;
  }

  settings_.emplace(kRegistryKeyName, QCoreApplication::applicationName(), kSettingsBase);

  frame_ = std::make_unique<CMainFrame>(*settings_, dialogs_);
  frame_->show();
  raiseListener_ = std::make_unique<CRaiseListener>(kMutexName, *frame_);
  // The event queue owns the posted event.
  QCoreApplication::postEvent(frame_.get(), new QEvent(CMainFrame::kStartupMessage));
  frame_->update();
  return true;
}

int CTollickApp::ExitInstance(int exitCode) { return exitCode; }

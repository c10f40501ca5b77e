#include "manager/app/tollickapp.h"

#include "manager/app/instance_raise.h"
#include "manager/notes/messages.h"
#include "manager/notes/translation.h"
#include "platform/os/messagebox.h"

#include <QCoreApplication>

CTollickApp::CTollickApp() : mutex_(kMutexName) {}

bool CTollickApp::InitInstance() {
  // Every later caption and the frame's title use this name.
  QCoreApplication::setApplicationName(kApplicationName);
  settings_.emplace(kRegistryKeyName, QCoreApplication::applicationName(), kSettingsBase);
  // "--lang" first, then the language chosen in the View menu, then the system's.
  QStringList args = QCoreApplication::arguments().mid(1);
  QString language = TakeLanguageArgument(args);
  if (language.isEmpty()) language = settings_->GetString(kLanguageValue);
  InstallTranslation(*QCoreApplication::instance(), ChosenLanguage(language));

  if (mutex_.alreadyExists()) {
    AskRunningInstanceToRaise(kMutexName);  // the user sees the window they already have
    vq::os::showMessageBox(QCoreApplication::translate("Messages", kMsgAnotherInstance.data()),
                           QCoreApplication::applicationName());
    return false;
  }

  frame_ = std::make_unique<CMainFrame>(*settings_, dialogs_);
  frame_->show();
  raiseListener_ = std::make_unique<CRaiseListener>(kMutexName, *frame_);
  // The event queue owns the posted event.
  QCoreApplication::postEvent(frame_.get(), new QEvent(CMainFrame::kStartupMessage));
  frame_->update();
  return true;
}

int CTollickApp::ExitInstance(int exitCode) { return exitCode; }

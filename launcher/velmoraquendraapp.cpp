#include "launcher/velmoraquendraapp.h"

#include "launcher/notesdirectory.h"
#include "manager/notes/messages.h"
#include "manager/notes/translation.h"
#include "platform/os/executablepath.h"
#include "platform/os/messagebox.h"
#include "platform/os/programstart.h"
#include "platform/os/registrykey.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>

namespace {

QString Shown(QLatin1String text) { return QCoreApplication::translate("Messages", text.data()); }

}  // namespace

QString CVelmoraQuendraApp::ManagerPath(const QString& launcherPath) {
  return vq::os::directoryOfFile(launcherPath) + u'/' + kManagerFileName;
}

void CVelmoraQuendraApp::ShowMessage(const QString& text) const {
  vq::os::showMessageBox(text, appName_);
}

bool CVelmoraQuendraApp::InitInstance() {
  QStringList args = QCoreApplication::arguments().mid(1);
  const QString language = TakeLanguageArgument(args);
  InstallTranslation(*QCoreApplication::instance(), ChosenLanguage(language));
  const QString launcherPath = vq::os::executablePath();
  appName_ = vq::os::fileNameWithoutExtension(launcherPath);

  const QString managerPath = ManagerPath(launcherPath);
  if (!QFileInfo::exists(managerPath)) {
    ShowMessage(Shown(kMsgManagerMissing).replace(kMsgExeNamePlaceholder, kManagerFileName));
    return false;
  }

  const QString notesDirectory = LookUpNotesDirectory();
  if (notesDirectory.isEmpty()) {
    ShowMessage(Shown(kMsgNotesMissing));
    const QString hint =
        Shown(kMsgNotesMissingHint)
            .arg(kNotesKeys.front(), vq::os::registryHivePath(vq::os::RegistryRoot::LocalMachine));
    std::fprintf(stderr, "%s\n", hint.toLocal8Bit().constData());
    exitCode_ = 1;
    return false;
  }

  // The manager's current directory becomes the Notes directory; one that cannot be
  // entered leaves it in ours, as a failed change of directory would. Our own current
  // directory is never changed. A failed start shows nothing. A language asked of the
  // launcher is asked of the manager too.
  const QFileInfo notes(notesDirectory);
  const bool enterable = notes.isDir() && notes.isExecutable();
  const QStringList managerArgs =
      language.isEmpty() ? QStringList() : QStringList{QStringLiteral("--lang"), language};
  vq::os::startProgram(managerPath, enterable ? notesDirectory : QString(), managerArgs);
  return false;
}

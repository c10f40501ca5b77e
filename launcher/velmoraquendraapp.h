// The launcher's application object. It has no window: InitInstance checks that the manager
// lies beside the launcher, finds the Notes program directory and starts the manager there,
// or shows why it cannot; then the launcher ends.
#pragma once

#include <QString>

class CVelmoraQuendraApp {
 public:
  static inline const QString kManagerFileName = QStringLiteral("VelmoraQuendraManager");
  static inline const QString kMissingManagerMessage =
      QStringLiteral("Can not find \"<<EXE_NAME>>\". Please reinstall the software");
  static inline const QString kNotesMissingMessage = QStringLiteral(
      "Lotus Notes is not installed in your system or maybe not configured properly. "
      "\n\r\n\rPlease Installed Lotus Note and configure it properly, and then install the "
      "software");

  // Always false: the launcher runs no message loop.
  bool InitInstance();

  // The manager's path beside the launcher at `launcherPath`.
  static QString ManagerPath(const QString& launcherPath);

 private:
  void ShowMessage(const QString& text) const;

  QString appName_;  // the launcher's file name without extension; the messages' caption
};

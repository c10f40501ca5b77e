// The launcher's application object. It has no window: InitInstance checks that the manager
// lies beside the launcher, finds the Notes program directory and starts the manager there,
// or shows why it cannot; then the launcher ends.
#pragma once

#include <QString>

class CVelmoraQuendraApp {
 public:
  static inline const QString kManagerFileName = QStringLiteral("VelmoraQuendraManager");

  // Always false: the launcher runs no message loop.
  bool InitInstance();

  // The manager's path beside the launcher at `launcherPath`.
  static QString ManagerPath(const QString& launcherPath);

 private:
  void ShowMessage(const QString& text) const;

  QString appName_;  // the launcher's file name without extension; the messages' caption
};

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
  // The process's exit code after InitInstance: 1 when no Notes directory is registered
  // (after the message and, on stderr, how to register one), else 0.
  int ExitCode() const { return exitCode_; }

  // The manager's path beside the launcher at `launcherPath`.
  static QString ManagerPath(const QString& launcherPath);

 private:
  void ShowMessage(const QString& text) const;

  QString appName_;  // the launcher's file name without extension; the messages' caption
  int exitCode_ = 0;
};

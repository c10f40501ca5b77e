// A child run in a mount namespace of its own, for tests that need a small or a
// read-only file system (a tmpfs of a few kilobytes, a bind mount made read-only).
#pragma once

#include "tests/support/program_run.h"

#include <QString>
#include <QStringList>

// Whether this machine lets a test mount file systems of its own (a user
// and mount namespace).
inline bool CanIsolate() {
  static const bool can =
      RunProgram(QStringLiteral("unshare"), {QStringLiteral("-rm"), QStringLiteral("true")})
          .exitCode == 0;
  return can;
}

// `script` run by sh in a mount namespace of its own, with `args` as $1...
inline ProgramRun RunIsolated(const QString& script, const QStringList& args) {
  return RunProgram(QStringLiteral("unshare"),
                    QStringList{QStringLiteral("-rm"), QStringLiteral("sh"), QStringLiteral("-c"),
                                script, QStringLiteral("sh")} +
                        args);
}

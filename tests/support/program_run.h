// Runs one of our programs as a child process and collects what it printed.
#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

struct ProgramRun {
  int exitCode = -1;  // -1: it did not finish normally in time
  QString out;
  QString err;
};

// `workingDirectory` and `tz` (the child's TZ) empty: the test's own.
inline ProgramRun RunProgram(const QString& program, const QStringList& args,
                             const QString& workingDirectory = QString(), const QString& tz = QString()) {
  QProcess process;
  if (!workingDirectory.isEmpty()) process.setWorkingDirectory(workingDirectory);
  if (!tz.isEmpty()) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TZ"), tz);
    process.setProcessEnvironment(env);
  }
  process.start(program, args);
  ProgramRun run;
  if (!process.waitForFinished(300000)) {
    process.kill();
    process.waitForFinished();
    return run;
  }
  run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  run.out = QString::fromUtf8(process.readAllStandardOutput());
  run.err = QString::fromUtf8(process.readAllStandardError());
  return run;
}

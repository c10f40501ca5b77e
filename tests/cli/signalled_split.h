// quendra-split run as a child process and stopped (SIGTERM) or killed (SIGKILL) on its way,
// for the tests of what a stopped or killed run leaves and of continuing it.
#pragma once

#include <gtest/gtest.h>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QThread>

#include <csignal>

#include <sys/types.h>

// Runs quendra-split with `words` (and --quiet) and sends `signal` once `nth` .nsf files are in
// `out`, or when the run ended first. Its exit code; -1 when a signal ended it.
inline int RunAndSignal(const QStringList& words, const QString& out, int nth, int signal) {
  QProcess process;
  process.start(QStringLiteral(QUENDRA_SPLIT), words + QStringList{QStringLiteral("--quiet")});
  EXPECT_TRUE(process.waitForStarted());
  const QDeadlineTimer deadline(120000);
  while (QDir(out).entryList({QStringLiteral("*.nsf")}, QDir::Files).size() < nth &&
         !deadline.hasExpired() && process.state() == QProcess::Running) {
    QThread::usleep(200);
  }
  ::kill(static_cast<pid_t>(process.processId()), signal);
  EXPECT_TRUE(process.waitForFinished(120000));
  return process.exitStatus() == QProcess::CrashExit ? -1 : process.exitCode();
}

// A size limit ("NB") that cuts `mail` into about ten parts, each begun as the sample database.
inline QString TenthLimitOf(const QString& mail) {
  const QString sample = QFileInfo(QStringLiteral(QUENDRA_SPLIT)).absolutePath() +
                         QStringLiteral("/VelmoraSample.nsf");
  return QString::number(QFileInfo(sample).size() + QFileInfo(mail).size() / 10) + u'B';
}

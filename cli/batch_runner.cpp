/*
 * Splits the pending sources by running this same program once per source, up to the allowed
 * number at a time, and writes each step to the state file. Run() is a single-threaded loop: it
 * starts children while there is room, records those that ended, redraws the bar and then sleeps
 * in an event loop. QProcess signals only mark a Child as done and wake that loop; the outcome is
 * worked out in `finish`. A record that cannot be written ends the batch, because the next run
 * goes by those records.
 */
#include "cli/batch_runner.h"

#include "cli/batch_progress.h"
#include "manager/notes/messages.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/prctl.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// Less room than this on the target disk, and no new source starts: one target's
// empty database and its first pages would not fit.
constexpr std::int64_t kMinimumFreeBytes = 1 << 20;
// The longest sleep between two rounds, and so about how long a stop request or a growing target
// waits to be noticed.
constexpr int kPollMs = 200;

struct Child {
  BatchSource source;
  QString target;
  QString jsonPath;
  QString outPath;
  QString errPath;
  std::unique_ptr<QProcess> process;
  QElapsedTimer clock;
  bool done = false;
  bool crashed = false;
  bool terminated = false;  // the batch asked it to stop
  int exitCode = 0;
  QString startError;
};

// Counts the space open to ordinary users (f_bavail), not the reserve kept for root. On failure it
// gives -1, which is below the minimum and so reads as no room.
std::int64_t FreeBytes(const QString& path) {
  struct statvfs info {};
  if (::statvfs(QFile::encodeName(path).constData(), &info) != 0) return -1;
  return static_cast<std::int64_t>(info.f_bavail) * static_cast<std::int64_t>(info.f_frsize);
}

QStringList TargetFiles(const QString& target) {
  return QDir(target).entryList({QStringLiteral("*.nsf")}, QDir::Files, QDir::Name);
}

std::int64_t FolderBytes(const QString& target) {
  std::int64_t bytes = 0;
  for (const QFileInfo& file : QDir(target).entryInfoList(QDir::Files | QDir::Hidden))
    bytes += file.size();
  return bytes;
}

// Searches backwards for the last line with text and drops the program's own prefix:
// "quendra-split: cannot open x" gives "cannot open x". An unreadable or blank file gives an empty
// string.
QString LastLine(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return QString();
  const QList<QByteArray> lines = file.readAll().split('\n');
  for (auto it = lines.crbegin(); it != lines.crend(); ++it) {
    QString line = QString::fromUtf8(it->trimmed());
    if (line.isEmpty()) continue;
    if (line.startsWith(QLatin1String("quendra-split: "))) line = line.mid(15);
    return line;
  }
  return QString();
}

bool Mentions(const QString& path, const QString& text) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) && QString::fromUtf8(file.readAll()).contains(text);
}

QJsonObject SourceFields(const BatchSource& source, const QString& target) {
  return QJsonObject{{QStringLiteral("key"), source.key},
                     {QStringLiteral("name"), source.name},
                     {QStringLiteral("source"), source.path},
                     {QStringLiteral("target"), target}};
}

}  // namespace

// Gives the first free number, .1, .2 and so on, so earlier set-aside folders are kept. The
// symlink test is needed because exists() follows links and is false for a dangling one. Nothing
// is created here.
QString SetAsidePath(const QString& targetRoot, const QString& key) {
  const QString base =
      targetRoot + u'/' + QLatin1String(kBatchStateFolder) + QStringLiteral("/set-aside/") + key;
  for (int n = 1;; ++n) {
    const QString path = QStringLiteral("%1.%2").arg(base).arg(n);
    if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink()) return path;
  }
}

CBatchRunner::CBatchRunner(const BatchArgs& args, CBatchStateFile& state,
                           const std::atomic<bool>& stop, std::FILE* progress)
    : args_(args), state_(state), stop_(stop), progress_(progress) {}

bool CBatchRunner::Run(const QList<BatchSource>& pending, std::int64_t totalBytes, int totalSources,
                       std::int64_t doneBytes, int doneSources, QString& error) {
  // Holds each child's summary and output, and is deleted when Run returns, so `finish` has to
  // read what it needs before then.
  QTemporaryDir work(QDir::tempPath() + QStringLiteral("/quendra-batch-XXXXXX"));
  if (!work.isValid()) {
    error = QString(kMsgBatchChildNotStarted).arg(work.errorString());
    return false;
  }
  CBatchProgress bar(progress_, totalBytes, totalSources);
  bar.SetStart(doneBytes);
  std::vector<std::unique_ptr<Child>> running;
  qsizetype next = 0;
  int serial = 0;
  // Set when the disk is full: no new source starts but the running ones finish, whereas stopped_
  // also terminates them.
  bool halted = false;
  bool ok = true;
  const pid_t batchPid = ::getpid();
  QEventLoop loop;
  QTimer tick;
  QObject::connect(&tick, &QTimer::timeout, &loop, &QEventLoop::quit);
  tick.start(kPollMs);

  auto start = [&](const BatchSource& source) -> bool {
    const QString target = args_.targetRoot + u'/' + source.key;
    // Nothing of an earlier run is mixed into the new target folder.
    QFileInfo existing(target);
    if (existing.exists() || existing.isSymLink()) {
      if (existing.isDir() && !existing.isSymLink() &&
          QDir(target).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden |
                               QDir::System)) {
        QDir().rmdir(target);
      } else {
        const QString to = SetAsidePath(args_.targetRoot, source.key);
        QJsonObject fields = SourceFields(source, target);
        fields.insert(QStringLiteral("from"), target);
        fields.insert(QStringLiteral("to"), to);
        // Recorded before the rename, so a batch that dies between the two still leaves a trace of
        // where the folder was going.
        if (!state_.Append(QStringLiteral("setAside"), fields, error)) return false;
        QDir().mkpath(QFileInfo(to).path());
        if (::rename(QFile::encodeName(target).constData(), QFile::encodeName(to).constData()) !=
            0) {
          error = QString(kMsgBatchCannotSetAside)
                      .arg(target, QString::fromLocal8Bit(std::strerror(errno)));
          return false;
        }
      }
    }
    QDir().mkpath(QFileInfo(target).path());
    auto child = std::make_unique<Child>();
    child->source = source;
    child->target = target;
    const QString stem = QStringLiteral("%1/%2").arg(work.path()).arg(++serial);
    child->jsonPath = stem + QStringLiteral(".json");
    child->outPath = stem + QStringLiteral(".out");
    child->errPath = stem + QStringLiteral(".err");
    QJsonObject fields = SourceFields(source, target);
    fields.insert(QStringLiteral("bytesIn"), static_cast<qint64>(source.bytes));
    // Written before the process starts, so no split runs without a "start" record.
    if (!state_.Append(QStringLiteral("start"), fields, error)) return false;
    child->process = std::make_unique<QProcess>();
    child->process->setStandardOutputFile(child->outPath);
    child->process->setStandardErrorFile(child->errPath);
    child->process->setStandardInputFile(QProcess::nullDevice());
    // The child dies with the batch: a batch killed outright leaves no split writing on
    // into a folder the next run sets aside.
    child->process->setChildProcessModifier([batchPid] {
      ::prctl(PR_SET_PDEATHSIG, SIGKILL);
      // The death signal covers only a parent that dies after prctl; if the batch was already gone
      // by then, the parent's id has changed and the child leaves by itself.
      if (::getppid() != batchPid) ::_exit(127);
    });
    // Stays valid when `running` grows or shrinks, since the vector moves the unique_ptr and not
    // the Child.
    Child* raw = child.get();
    QObject::connect(child->process.get(), &QProcess::finished, &loop,
                     [raw, &loop](int code, QProcess::ExitStatus status) {
                       raw->done = true;
                       raw->exitCode = code;
                       raw->crashed = status == QProcess::CrashExit;
                       loop.quit();
                     });
    QObject::connect(child->process.get(), &QProcess::errorOccurred, &loop,
                     [raw, &loop](QProcess::ProcessError failure) {
                       // A process that never started sends no finished signal, so it is marked
                       // done here; a crash is followed by finished and handled there.
                       if (failure != QProcess::FailedToStart) return;
                       raw->done = true;
                       raw->startError = raw->process->errorString();
                       loop.quit();
                     });
    child->clock.start();
    // ParseBatchArgs took the batch's own --json out of the split words, so the one added here is
    // the only one.
    child->process->start(QCoreApplication::applicationFilePath(),
                          QStringList{source.path, target} + args_.splitWords +
                              QStringList{QStringLiteral("--json"), child->jsonPath});
    running.push_back(std::move(child));
    return true;
  };

  auto finish = [&](Child& child) -> bool {
    QJsonObject fields = SourceFields(child.source, child.target);
    QString outcome = QLatin1String(kOutcomeDone);
    QString reason;
    // No summary is read after a crash or a failed start, where the file may be missing or cut
    // short.
    const bool signalled = child.crashed || !child.startError.isEmpty();
    if (!child.startError.isEmpty()) {
      outcome = QLatin1String(kOutcomeFailed);
      reason = QString(kMsgBatchChildNotStarted).arg(child.startError);
    } else if (child.crashed) {
      outcome = QLatin1String(child.terminated ? kOutcomeInterrupted : kOutcomeFailed);
      reason = child.terminated ? QString(kMsgBatchChildStopped)
                                : QString(kMsgBatchChildCrashed).arg(child.exitCode);
    } else if (child.exitCode == 3) {
      // 3 is a split's exit code for being stopped, so the source is taken up again by the next
      // run.
      outcome = QLatin1String(kOutcomeInterrupted);
      reason = kMsgBatchChildStopped;
    } else if (child.exitCode != 0) {
      outcome = QLatin1String(kOutcomeFailed);
      reason = LastLine(child.errPath);
      if (reason.isEmpty()) reason = LastLine(child.outPath);
      // A full disk is no fault of the source: it is redone once there is room.
      if (Mentions(child.errPath, kMsgDiskFull) || Mentions(child.outPath, kMsgDiskFull) ||
          FreeBytes(args_.targetRoot) < kMinimumFreeBytes) {
        outcome = QLatin1String(kOutcomeInterrupted);
        if (!reason.contains(kMsgDiskFull))
          reason = QString(kMsgDiskFull) + QStringLiteral(": ") + reason;
        // Several children can hit the full disk together; one "halt" record is enough.
        if (!halted) {
          halted = true;
          if (!state_.Append(QStringLiteral("halt"),
                             QJsonObject{{QStringLiteral("reason"),
                                          QString(kMsgBatchDiskFull).arg(args_.targetRoot)}},
                             error))
            return false;
        }
      }
    }
    // A split the batch asked to stop ends as it can; it is redone, whatever it said.
    if (child.terminated && outcome == QLatin1String(kOutcomeFailed))
      outcome = QLatin1String(kOutcomeInterrupted);
    QJsonObject summary;
    if (QFile json(child.jsonPath); !signalled && json.open(QIODevice::ReadOnly))
      summary = QJsonDocument::fromJson(json.readAll()).object();
    // A missing or malformed summary leaves an empty object, so both counts become -1 and
    // "documents" is recorded as -1. With 1000 source documents and 20 in no target it is 980.
    const qint64 sourceDocuments = summary.value(QLatin1String("sourceDocuments")).toInteger(-1);
    const qint64 left = summary.value(QLatin1String("notInAnyTarget")).toInteger(-1);
    // Counts the .nsf files only, unlike FolderBytes, which adds up the folder's other files too
    // for the bar.
    const QStringList files = TargetFiles(child.target);
    std::int64_t bytesOut = 0;
    for (const QString& file : files) bytesOut += QFileInfo(child.target + u'/' + file).size();
    fields.insert(QStringLiteral("outcome"), outcome);
    if (!reason.isEmpty()) fields.insert(QStringLiteral("reason"), reason);
    fields.insert(QStringLiteral("exitCode"), child.exitCode);
    fields.insert(QStringLiteral("documents"),
                  sourceDocuments >= 0 && left >= 0 ? sourceDocuments - left : -1);
    fields.insert(QStringLiteral("bytesIn"), static_cast<qint64>(child.source.bytes));
    fields.insert(QStringLiteral("bytesOut"), static_cast<qint64>(bytesOut));
    fields.insert(QStringLiteral("files"), QJsonArray::fromStringList(files));
    fields.insert(QStringLiteral("seconds"), static_cast<double>(child.clock.elapsed()) / 1000.0);
    if (!state_.Append(QStringLiteral("end"), fields, error)) return false;
    // Only done sources move the bar for good; the bytes a failed one had shown drop out again.
    if (outcome == QLatin1String(kOutcomeDone)) {
      doneBytes += child.source.bytes;
      ++doneSources;
    }
    return true;
  };

  // terminate() only asks: except after a failed record, the loop goes on until each child has
  // ended and been recorded.
  auto stopChildren = [&] {
    for (const auto& child : running)
      if (!child->done && child->process->state() != QProcess::NotRunning) {
        child->terminated = true;
        child->process->terminate();
      }
  };

  while (true) {
    if (stop_.load() && !stopped_) {
      stopped_ = true;
      stopChildren();
    }
    while (ok && !stopped_ && !halted && next < pending.size() &&
           static_cast<int>(running.size()) < args_.jobs) {
      if (FreeBytes(args_.targetRoot) < kMinimumFreeBytes) {
        halted = true;
        ok = state_.Append(QStringLiteral("halt"),
                           QJsonObject{{QStringLiteral("reason"),
                                        QString(kMsgBatchDiskFull).arg(args_.targetRoot)}},
                           error);
        break;
      }
      ok = start(pending[next++]);
    }
    bool ended = false;
    // Goes by the done flag, since a failure to start can be reported before the loop sleeps, and
    // its quit() then has no effect.
    for (auto it = running.begin(); ok && it != running.end();) {
      if (!(*it)->done) {
        ++it;
        continue;
      }
      ok = finish(**it);
      it = running.erase(it);
      ended = true;
    }
    if (!ok) {
      // Unrecorded work must not go on: the children are stopped and the batch ends.
      stopped_ = true;
      stopChildren();
      // Waits without limit, so no child is still writing when the caller closes the state file.
      for (const auto& child : running) child->process->waitForFinished(-1);
      break;
    }
    // Even after a stop or a halt the loop ends here only when the last child has been collected.
    if (running.empty() && (stopped_ || halted || next >= pending.size())) break;
    // Each running target counts for at most its source's size: 130 MB written from a 100 MB
    // source shows as 100 MB, so it cannot eat into the share of the others.
    std::int64_t runningBytes = 0;
    for (const auto& child : running)
      runningBytes += std::min(FolderBytes(child->target), child->source.bytes);
    bar.Draw(doneBytes, runningBytes, doneSources);
    // A source that ended makes room: the next one starts at once.
    if (!ended) loop.exec();
  }
  bar.Draw(doneBytes, 0, doneSources);
  bar.End();
  return ok;
}

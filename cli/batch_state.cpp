/*
 * Keeps a batch's progress as an append-only log of JSON lines and rebuilds the current state by
 * replaying them. On the writing side, Open must succeed before Append, since it sets the
 * descriptor and takes the lock that Append relies on. On the reading side, ReadBatchState feeds
 * each parsed line through Apply into one BatchState. The two sides meet in the file lock: a
 * reader that cannot share it takes the file's batch to be still running.
 */
#include "cli/batch_state.h"

#include "cli/batch_sources.h"
#include "manager/notes/messages.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// Call this right after the failing call, before anything else can change errno.
QString ErrnoText() { return QString::fromLocal8Bit(std::strerror(errno)); }

// Room kept ahead for the file's next lines, so that the events of a disk that has just
// filled (the halt, the ends of the sources it stopped) are still written.
constexpr off_t kReserveBytes = 64 * 1024;

// KEEP_SIZE leaves the visible length alone, so appends still land after the last line and Open
// still finds the real last byte. With 1000 bytes written, blocks are reserved up to offset 66536.
// A failure is ignored: the reserve is a help, not a condition for writing.
void ReserveAhead(int fd) {
  const off_t size = ::lseek(fd, 0, SEEK_END);
  if (size >= 0) (void)::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, size + kReserveBytes);
}

// A value that is not an array gives an empty list. An item that is not a string gives an empty
// string instead of being dropped, so positions still match those of a parallel array.
QStringList StringsOf(const QJsonValue& value) {
  QStringList list;
  for (const QJsonValue& item : value.toArray()) list.append(item.toString());
  return list;
}

// Replays one event, so lines must come in the order they were written. Fields that are absent
// read as empty or zero.
void Apply(const QJsonObject& line, const QString& file, BatchState& state) {
  const QString event = line.value(QLatin1String("event")).toString();
  if (event == QLatin1String("batch")) {
    const QStringList names = StringsOf(line.value(QLatin1String("names")));
    const QJsonArray bytes = line.value(QLatin1String("bytes")).toArray();
    for (qsizetype i = 0; i < names.size(); ++i) {
      if (!state.names.contains(names[i])) state.names.append(names[i]);
      BatchRecord& record = state.records[names[i]];
      // The listed size stands only until a start is seen, as the start line carries its own. A
      // "bytes" array shorter than "names" leaves the remaining sizes as they were.
      if (record.starts == 0 && i < bytes.size()) record.bytesIn = bytes[i].toInteger();
    }
    return;
  }
  if (event == QLatin1String("halt")) {
    const QString reason = line.value(QLatin1String("reason")).toString();
    if (!state.halts.contains(reason)) state.halts.append(reason);
    return;
  }
  const QString name = line.value(QLatin1String("name")).toString();
  if (name.isEmpty()) return;
  BatchRecord& record = state.records[name];
  record.stateFile = file;
  if (line.contains(QLatin1String("source")))
    record.source = line.value(QLatin1String("source")).toString();
  if (line.contains(QLatin1String("target")))
    record.target = line.value(QLatin1String("target")).toString();
  if (event == QLatin1String("setAside")) {
    const QString to = line.value(QLatin1String("to")).toString();
    if (!record.setAside.contains(to)) record.setAside.append(to);
  } else if (event == QLatin1String("start")) {
    ++record.starts;
    // A done source stays done: only a second "done" end would undo that, and counts.
    if (record.timesDone == 0) record.outcome = QLatin1String(kOutcomeRunning);
    record.bytesIn = line.value(QLatin1String("bytesIn")).toInteger();
  } else if (event == QLatin1String("end")) {
    const QString outcome = line.value(QLatin1String("outcome")).toString();
    if (outcome == QLatin1String(kOutcomeDone)) ++record.timesDone;
    // After a "done", an end with another outcome changes nothing: done, start, failed leaves the
    // outcome done with the figures of the done run, while starts is 2 and timesDone 1.
    if (record.timesDone > 0 && outcome != QLatin1String(kOutcomeDone)) return;
    record.outcome = outcome;
    record.reason = line.value(QLatin1String("reason")).toString();
    // A missing count becomes -1, unknown, which keeps it apart from a split that gave 0
    // documents.
    record.documents = line.value(QLatin1String("documents")).toInteger(-1);
    record.bytesIn = line.value(QLatin1String("bytesIn")).toInteger();
    record.bytesOut = line.value(QLatin1String("bytesOut")).toInteger();
    record.files = StringsOf(line.value(QLatin1String("files")));
    record.seconds = line.value(QLatin1String("seconds")).toDouble();
  }
}

}  // namespace

QString BatchStatePath(const QString& targetRoot, const BatchShard& shard) {
  const QString folder = targetRoot + u'/' + QLatin1String(kBatchStateFolder) + u'/';
  // Both name forms must keep matching the "state*.jsonl" pattern ReadBatchState searches for.
  if (shard.count == 1) return folder + QStringLiteral("state.jsonl");
  return folder + QStringLiteral("state-%1-of-%2.jsonl").arg(shard.index).arg(shard.count);
}

// Files are merged in name order, not by the events' times: state-10-of-12.jsonl is replayed
// before state-2-of-12.jsonl.
bool ReadBatchState(const QString& targetRoot, BatchState& state) {
  const QDir folder(targetRoot + u'/' + QLatin1String(kBatchStateFolder));
  const QStringList files =
      folder.entryList({QStringLiteral("state*.jsonl")}, QDir::Files, QDir::Name);
  // Names of the state files whose lock is held elsewhere; their running sources stay running
  // below.
  QStringList live;
  for (const QString& name : files) {
    QFile file(folder.filePath(name));
    if (!file.open(QIODevice::ReadOnly)) continue;
    // A running batch holds its file's lock.
    if (::flock(file.handle(), LOCK_SH | LOCK_NB) != 0) live.append(name);
    while (!file.atEnd()) {
      QJsonParseError parsed{};
      const QJsonDocument line = QJsonDocument::fromJson(file.readLine(), &parsed);
      if (parsed.error == QJsonParseError::NoError && line.isObject())
        Apply(line.object(), name, state);
    }
  }
  // The lookup alone inserts a default record, whose outcome is "not done".
  for (const QString& name : state.names) state.records[name];  // listed, maybe never started
  // Changes the merged state in memory only; the files keep their start without an end.
  for (BatchRecord& record : state.records) {
    if (record.outcome != QLatin1String(kOutcomeRunning) || live.contains(record.stateFile))
      continue;
    record.outcome = QLatin1String(kOutcomeInterrupted);
    record.reason = kMsgBatchEndedFirst;
  }
  return !files.isEmpty();
}

CBatchStateFile::~CBatchStateFile() {
  if (fd_ >= 0) ::close(fd_);
}

bool CBatchStateFile::Open(const QString& path, QString& error) {
  path_ = path;
  if (!QDir().mkpath(QFileInfo(path).path())) {
    error = QString(kMsgBatchCannotWriteState).arg(path, kMsgBatchNoStateFolder);
    return false;
  }
  // Close-on-exec: a child split must not keep the lock after the batch is gone.
  fd_ =
      ::open(QFile::encodeName(path).constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd_ < 0) {
    error = QString(kMsgBatchCannotWriteState).arg(path, ErrnoText());
    return false;
  }
  // The lock comes before any write, so a second batch gives up here without touching the first
  // one's lines.
  if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
    error = QString(kMsgBatchStateBusy).arg(QFileInfo(path).path());
    return false;
  }
  ReserveAhead(fd_);
  // A line a crash cut short gets its end, so that the next one is whole.
  const off_t size = ::lseek(fd_, 0, SEEK_END);
  if (size > 0) {
    char last = '\n';
    // fd_ is write-only, so the last byte needs a descriptor of its own. A flock lock belongs to
    // the open file it was taken on, so closing this one does not release it. If the byte cannot
    // be read, no newline is added.
    const int reader = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (reader >= 0) {
      if (::pread(reader, &last, 1, size - 1) != 1) last = '\n';
      ::close(reader);
    }
    if (last != '\n' && ::write(fd_, "\n", 1) != 1) {
      error = QString(kMsgBatchCannotWriteState).arg(path, ErrnoText());
      return false;
    }
  }
  return true;
}

// Works on its own copy of `fields`, in which "event" and "time" replace entries of the same name.
bool CBatchStateFile::Append(const QString& event, QJsonObject fields, QString& error) {
  fields.insert(QStringLiteral("event"), event);
  fields.insert(QStringLiteral("time"),
                QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs));
  QByteArray line = QJsonDocument(fields).toJson(QJsonDocument::Compact);
  line.append('\n');
  qsizetype written = 0;
  // A write may take only part of the line, so the loop goes on from what was written; an
  // interrupted call is repeated.
  while (written < line.size()) {
    const ssize_t n =
        ::write(fd_, line.constData() + written, static_cast<std::size_t>(line.size() - written));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      error = QString(kMsgBatchCannotWriteState).arg(path_, ErrnoText());
      return false;
    }
    written += n;
  }
  if (::fdatasync(fd_) != 0) {
    error = QString(kMsgBatchCannotWriteState).arg(path_, ErrnoText());
    return false;
  }
  // Moves the reserve along with the new end of the file, so the full room lies ahead of the next
  // event too.
  ReserveAhead(fd_);
  return true;
}

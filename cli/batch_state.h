// The state of a batch: JSON lines appended to a file of its own under the
// target root's batch folder, one line an event (a batch's sources, a start, a
// set-aside folder, an end, a halt), each written whole and flushed to the disk
// before the batch goes on, so that a rerun after a kill or a reboot knows what
// is done. A line cut by a crash is skipped when read.
//
// Each shard writes its own file and holds a lock on it while it runs; the
// summary reads and merges every state file of the target root.
//
// Thread: the main thread.
#pragma once

#include "cli/batch_args.h"

#include <QJsonObject>
#include <QMap>
#include <QString>
#include <QStringList>

#include <cstdint>

// What a source came to: done, failed (not redone without --retry-failed),
// interrupted (redone), running (started and never ended: its batch was killed,
// redone too), not done (never started). The state and the JSON keep them in English.
inline constexpr const char* kOutcomeDone = QT_TRANSLATE_NOOP("Batch", "done");
inline constexpr const char* kOutcomeFailed = QT_TRANSLATE_NOOP("Batch", "failed");
inline constexpr const char* kOutcomeInterrupted = QT_TRANSLATE_NOOP("Batch", "interrupted");
inline constexpr const char* kOutcomeRunning = QT_TRANSLATE_NOOP("Batch", "running");
inline constexpr const char* kOutcomeNotDone = QT_TRANSLATE_NOOP("Batch", "not done");

struct BatchRecord {
  QString source;
  QString target;
  QString outcome = QLatin1String(kOutcomeNotDone);
  QString reason;
  std::int64_t documents = -1;  // -1: unknown
  std::int64_t bytesIn = 0;
  std::int64_t bytesOut = 0;
  QStringList files;
  QStringList setAside;  // earlier, half-made target folders, moved away
  int starts = 0;
  int timesDone = 0;  // ends with "done": more than one would be a source split twice
  double seconds = 0;
  QString stateFile;  // the file its last event came from
};

struct BatchState {
  QMap<QString, BatchRecord> records;  // by the source's name (its relative path)
  QStringList names;                   // every source the batches listed
  QStringList halts;                   // why a batch stopped starting sources
};

// The file of `shard` in `targetRoot`'s batch folder.
QString BatchStatePath(const QString& targetRoot, const BatchShard& shard);

// Every state file of `targetRoot`, merged. False when there is none. A source left
// running by a batch that no longer holds its state file is interrupted.
bool ReadBatchState(const QString& targetRoot, BatchState& state);

class CBatchStateFile {
 public:
  CBatchStateFile() = default;
  ~CBatchStateFile();
  CBatchStateFile(const CBatchStateFile&) = delete;
  CBatchStateFile& operator=(const CBatchStateFile&) = delete;

  // Opens for appending and takes the lock. False, with `error`, when another batch has it.
  bool Open(const QString& path, QString& error);
  // One event, its "event" and "time" added; on the disk when this returns true.
  bool Append(const QString& event, QJsonObject fields, QString& error);

 private:
  int fd_ = -1;
  QString path_;
};

/*
 * Runs a batch from its words to its exit code. The sources are collected and cut down to this
 * shard, the state file is opened, and SelectPending leaves out what earlier runs settled before
 * CBatchRunner splits the rest. The summary is then built from the state read back from disk, not
 * from counts kept in memory, so it also covers sources this run did not touch. A signal handler
 * sets one flag that the runner is handed, which is how a stop request reaches the running splits.
 */
#include "cli/batch_command.h"

#include "cli/batch_args.h"
#include "cli/batch_runner.h"
#include "cli/batch_sources.h"
#include "cli/batch_state.h"
#include "cli/batch_summary.h"
#include "cli/split_command.h"
#include "cli/terminal_text.h"
#include "manager/notes/messages.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonObject>

#include <unistd.h>

#include <array>
#include <atomic>
#include <csignal>

namespace {

std::atomic<bool> g_batchStop{false};
// A lock-free atomic is what makes the store inside a signal handler permissible; one built on a
// lock could hang there.
static_assert(std::atomic<bool>::is_always_lock_free);

extern "C" void OnBatchStop(int) { g_batchStop.store(true); }

void CatchStopSignals() {
  struct sigaction action {};
  action.sa_handler = OnBatchStop;
  sigemptyset(&action.sa_mask);
  // Calls the signal interrupts are restarted where the system allows it, so the stop shows
  // through the flag and not as failed reads or writes.
  action.sa_flags = SA_RESTART;
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal, &action, nullptr);
}

void PrintLine(std::FILE* stream, const QString& text) {
  std::fprintf(stream, "%s\n", TerminalText(text, true).toUtf8().constData());
  std::fflush(stream);
}

QStringList NamesOf(const QList<BatchSource>& sources) {
  QStringList names;
  for (const BatchSource& source : sources) names.append(source.name);
  return names;
}

// Walks the list in the same order as NamesOf, so entry i of both arrays in the "batch" record is
// the same source.
QJsonArray BytesOf(const QList<BatchSource>& sources) {
  QJsonArray bytes;
  for (const BatchSource& source : sources) bytes.append(static_cast<qint64>(source.bytes));
  return bytes;
}

// Records what cannot be split and picks what is to be: not what is done, nor what
// failed unless retried.
bool SelectPending(const BatchArgs& args, const QList<BatchSource>& sources,
                   const BatchState& previous, CBatchStateFile& state, QList<BatchSource>& pending,
                   std::int64_t& doneBytes, int& doneSources, QString& error) {
  for (const BatchSource& source : sources) {
    const BatchRecord record = previous.records.value(source.name);
    // Tested before the problem: a source already done stays done even if it has a problem now.
    if (record.outcome == QLatin1String(kOutcomeDone)) {
      doneBytes += source.bytes;
      ++doneSources;
      continue;
    }
    // Gets a fresh failed record on each run and never becomes pending, with or without
    // --retry-failed.
    if (!source.problem.isEmpty()) {
      const QJsonObject fields{{QStringLiteral("name"), source.name},
                               {QStringLiteral("source"), source.path},
                               {QStringLiteral("outcome"), QLatin1String(kOutcomeFailed)},
                               {QStringLiteral("reason"), source.problem},
                               {QStringLiteral("bytesIn"), static_cast<qint64>(source.bytes)}};
      if (!state.Append(QStringLiteral("end"), fields, error)) return false;
      continue;
    }
    if (record.outcome == QLatin1String(kOutcomeFailed) && !args.retryFailed) continue;
    pending.append(source);
  }
  return true;
}

}  // namespace

int RunBatchCommand(const QStringList& words, std::FILE* out, std::FILE* err) {
  CatchStopSignals();
  BatchArgs args;
  QString error;
  switch (ParseBatchArgs(words, args, error)) {
    case ParseResult::Ok: break;
    case ParseResult::Refused: PrintLine(err, error); return kSplitExitRefused;
    case ParseResult::Usage:
      PrintLine(err, QStringLiteral("quendra-split: ") + error);
      PrintLine(err, QCoreApplication::translate("quendra-split", "Try quendra-split --help."));
      return kSplitExitUsage;
  }
  QList<BatchSource> all;
  if (!CollectBatchSources(args, all, error)) {
    PrintLine(err, error);
    return kSplitExitRefused;
  }
  const QList<BatchSource> sources = SourcesOfShard(all, args.shard);
  QStringList names = NamesOf(sources);
  // Sorted for the summaries only; the "batch" record below takes the unsorted order, which has to
  // match the byte counts.
  names.sort();
  std::int64_t totalBytes = 0;
  for (const BatchSource& source : sources) totalBytes += source.bytes;

  QList<BatchSource> pending;
  std::int64_t doneBytes = 0;
  int doneSources = 0;
  bool stopped = false;
  {
    CBatchStateFile state;
    BatchState previous;
    if (!QDir().mkpath(args.targetRoot) ||
        !state.Open(BatchStatePath(args.targetRoot, args.shard), error)) {
      // mkpath gives no reason and keeps Open from running, so an empty `error` gets its text
      // here.
      PrintLine(err, error.isEmpty() ? QString(kMsgBatchCannotWriteState)
                                           .arg(BatchStatePath(args.targetRoot, args.shard),
                                                kMsgBatchNoStateFolder)
                                     : error);
      return kSplitExitRefused;
    }
    // Read before this run appends its own records below, so the choice of sources rests on what
    // earlier runs left.
    ReadBatchState(args.targetRoot, previous);
    const QJsonObject batch{{QStringLiteral("names"), QJsonArray::fromStringList(NamesOf(sources))},
                            {QStringLiteral("bytes"), BytesOf(sources)},
                            {QStringLiteral("shard"),
                             QStringLiteral("%1/%2").arg(args.shard.index).arg(args.shard.count)},
                            {QStringLiteral("jobs"), args.jobs},
                            {QStringLiteral("pid"), static_cast<qint64>(::getpid())}};
    if (!state.Append(QStringLiteral("batch"), batch, error) ||
        !SelectPending(args, sources, previous, state, pending, doneBytes, doneSources, error)) {
      PrintLine(err, error);
      return kSplitExitRefused;
    }
    const bool terminal = !args.quiet && isatty(fileno(err)) != 0;
    CBatchRunner runner(args, state, g_batchStop, terminal ? err : nullptr);
    // The totals cover the whole shard, with the done part passed beside them, so a resumed batch
    // starts its bar where the work stands: with 6 of 10 sources done it begins at 6/10.
    const bool recorded = runner.Run(pending, totalBytes, static_cast<int>(sources.size()),
                                     doneBytes, doneSources, error);
    stopped = runner.Stopped();
    if (!recorded) {
      PrintLine(err, error);
      return kSplitExitRefused;
    }
  }
  // Read again once the state file's lock is let go: what this batch left running is interrupted.
  BatchState state;
  ReadBatchState(args.targetRoot, state);
  PrintBatchSummary(state, names, args.quiet, out);
  bool written = true;
  if (!args.jsonPath.isEmpty() && !WriteBatchSummaryJson(args.jsonPath, state, names, error)) {
    PrintLine(err, error);
    written = false;
  }
  if (!args.reportPath.isEmpty() &&
      !WriteBatchSummaryReport(args.reportPath, args.targetRoot, state, names, error)) {
    PrintLine(err, error);
    written = false;
  }
  // A stop outranks a summary file that could not be written, and that outranks sources not done.
  if (stopped) return kSplitExitStopped;
  if (!written) return kSplitExitRefused;
  return SourcesNotDone(state, names) > 0 ? kSplitExitFailures : kSplitExitDone;
}

// SplitRunOutcome: what the end of a split reports besides its status rows,
// and the end-of-run texts made from it. The run fills it on its worker
// thread; a front end reads it in the SplitResult once the run has ended.
#pragma once

#include <QLatin1String>
#include <QString>

#include <cstdint>
#include <vector>

// One target file a run made: what the report's summary lists of it.
struct SplitFileSummary {
  QString path;
  QString title;               // as the file was made (a stopped run's last file too)
  std::int64_t documents = 0;  // documents the file holds at the end
  std::int64_t bytes = 0;      // its size on disk at the end
  bool complete = false;       // written whole; false: the run stopped while writing it
  bool kept = false;           // written whole by the stopped run this one continued
  bool continued = false;      // begun by that run, finished (or written on) by this one
};

// What the report and the JSON say of `file`: "Kept", "Finished: begun by the stopped run",
// "Completed" or "Stopped".
QLatin1String FileStatusText(const SplitFileSummary& file);

// The files a run made and how long it took, for the report.
struct SplitRunRecord {
  std::vector<SplitFileSummary> files;
  std::int64_t milliseconds = -1;  // -1: no run
};

// What a run did with the run record it found in the target folder (RunRecordBook).
struct SplitContinuation {
  bool continued = false;  // it continued a stopped run of the same request
  bool setAside = false;   // a stopped run's record of another request or source state
  int kept = 0;            // files that run wrote whole, kept as they were
  int finished = 0;        // files that run was writing, finished by this one
};

// The line an end message gets for `continuation`; empty when nothing is to be said.
QString ContinuationText(const SplitContinuation& continuation);

struct SplitRunOutcome {
  bool firstTargetFailed = false;    // the run ended at its start, nothing copied
  std::int64_t failedItems = 0;      // documents counted in "Failed Items"
  std::int32_t targetsNotMade = 0;   // target files that could not be created
  std::int32_t foldersNotCopied = 0;  // folders not read or skipped, their rows saying why
  std::int64_t sourceDocuments = -1;  // -1: the source could not be counted
  std::int64_t notInAnyTarget = -1;   // source documents copied nowhere; -1: unknown
};

// True when the run ended without doing all it was asked: a failed document,
// a target file that could not be created or a folder not copied.
bool HasFailures(const SplitRunOutcome& outcome);

// The end message: stopped, completed, or completed with failures (naming
// their number and the "Failed Items" column).
QString SplitEndMessage(bool stopped, const SplitRunOutcome& outcome);

// "Source documents in no target file: N"; empty when the number is unknown.
QString NotInAnyTargetText(const SplitRunOutcome& outcome);

// The end message a window shows: SplitEndMessage, then, when source documents reached no
// target file, NotInAnyTargetText on a line of its own (a stopped run included). Empty for a
// run that could not make its first target: it has said why already.
QString SplitEndText(bool stopped, const SplitRunOutcome& outcome);

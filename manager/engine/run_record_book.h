// RunRecordBook: the run record of one run (RunRecord), read at its start and written as it
// goes, and what a run continuing an earlier one asks of it.
//
// At the start it reads the target folder's record: one of the same request (the source
// unchanged) whose run did not come to its end is continued (Continuing); any other is
// replaced by this run's own. While the run goes it records each file it is about to make
// (before the file appears, so a kill never leaves a file the record does not name), each
// file written whole and each of the plan's files done. A run holds a lock on the target
// folder while it writes its record; a second run into the folder at the same time neither
// reads nor writes one. With one copy per folder nothing is recorded or continued: its
// copies take new IDs, so what a file holds cannot be told from the file.
//
// Thread-compatible: the run's worker is its only user.
#pragma once

#include "manager/engine/run_record.h"
#include "manager/engine/split_request.h"

#include <QString>

#include <vector>

class RunRecordBook {
 public:
  explicit RunRecordBook(const SplitRequest& request);
  ~RunRecordBook();
  RunRecordBook(const RunRecordBook&) = delete;
  RunRecordBook& operator=(const RunRecordBook&) = delete;

  // Reads the target folder's record, before the plan is written.
  void Load();
  // The record is of this request and its run stopped before its end: the run continues it.
  bool Continuing() const { return continuing_; }
  // A record of a run that stopped before its end is there but is of another request or an
  // earlier state of the source: this run starts anew and replaces it.
  bool SetAside() const { return setAside_; }
  // Continuing: the plan's files the earlier run wrote whole, and the files made for `planned`.
  int FilesDone() const { return continuing_ ? previous_.filesDone : 0; }
  std::vector<RunRecordFile> MadeFor(int planned) const;
  // The full path of a recorded file.
  QString PathOf(const RunRecordFile& file) const;

  // As the run goes; each writes the record. `path` is about to be made for the plan's file
  // `planned` (the file a part of a size split is cut for counts as its plan's file).
  void Claim(int planned, const QString& path, const QString& title);
  // The file at `path` is written whole under `title`, with `rows`.
  void Finished(const QString& path, const QString& title,
                const std::vector<StatusRowValues>& rows);
  // The plan's file `planned` is made again: what the record said of it goes.
  void Forget(int planned);
  // The plan's files up to `planned` are written whole.
  void PlannedDone(int planned);
  // The run came to its end (not stopped): a new run of the same request starts anew.
  void End();

 private:
  // Takes the folder's lock once the folder is there; false while another run holds it.
  bool Lock();
  void Save();

  const bool enabled_;
  const QString folder_;  // the target folder as the targets' paths name it
  const QString path_;    // the record
  int lock_ = -1;         // the target folder, locked for this run; -1: not (yet) held
  bool refused_ = false;  // another run holds the lock: no record this run
  bool continuing_ = false;
  bool setAside_ = false;
  RunRecord previous_;  // the run continued
  RunRecord current_;   // this run's record
};

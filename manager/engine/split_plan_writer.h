// SplitPlanWriter: writes a plan, file by file and row by row: each planned
// file made and titled, each row's documents stored once in the file (or
// once per folder, with copyPerFolder) and filed into the row's folder.
//
// A size part is checked before each document it stores (PartSizeRule);
// when the real size says a document does not fit, the rest of the planned
// file goes to a new part. Documents the old part holds already are filed
// there first for the file's later rows, so that no document is stored twice.
//
// A run continuing a stopped one (RunRecordBook::Continuing) keeps the files that run wrote
// whole, their rows saying so, opens the file it was writing and copies only what that file
// does not hold yet (found by the universal IDs copies keep), and makes the files not begun
// (split_continuation.cpp).
//
// Thread-compatible: the run's worker is its only user. It reaches the run's
// state and the user only through SplitRunControl.
#pragma once

#include "manager/engine/run_record_book.h"
#include "manager/engine/split_copier.h"
#include "manager/engine/split_frontend.h"
#include "manager/engine/split_plan.h"
#include "manager/engine/split_progress.h"
#include "manager/engine/split_request.h"
#include "manager/engine/split_size_rule.h"

#include <QString>

#include <cstdint>
#include <set>
#include <unordered_set>
#include <utility>
#include <vector>

class CDlgSplitThreadTestAccess;

// What the writer asks of the run it belongs to.
class SplitRunControl {
 public:
  virtual ~SplitRunControl() = default;
  // The check point: RUN_STATE_RUNNING to go on.
  virtual std::int32_t CheckRunState() = 0;
  // Whether the run state reads running, without waiting or committing.
  virtual bool Running() const = 0;
  // A message box for the user, with nothing held that another program may need meanwhile.
  virtual void Tell(const QString& text) = 0;
};

class SplitPlanWriter {
 public:
  SplitPlanWriter(const SplitRequest& request, SplitRunControl& control,
                  IStatusTextControl* statusText, CSplitTarget& target, SplitCopier& copier,
                  SplitSourceReader& source, SplitRowBook& rows, SplitProgress& progress,
                  SplitResult& result, RunRecordBook& book);

  // The size rule and the source's title, before Write.
  void Prepare(const PlanEstimate& estimate, const QString& sourceTitle);
  void Write(const SplitPlan& plan);
  // Whether Write came to the plan's end, not stopped.
  bool WroteWhole() const { return wroteWhole_; }

 private:
  friend class CDlgSplitThreadTestAccess;

  // False when the run ends here (its first file could not be made, a stop).
  bool WriteFile(const PlannedFile& file, bool firstFile);
  // Continuing: true when the earlier run wrote the planned file whole (kept, its rows
  // shown again). Otherwise the documents of its parts written whole are noted in kept_.
  bool KeepFile(const PlannedFile& file);
  // The rows and summary of a file an earlier run wrote whole.
  void ShowKept(const RunRecordFile& made);
  // Opens the file an earlier run was writing for `file`, current; what it holds is filed,
  // not copied again. False when it cannot be used.
  bool ReopenTarget(const RunRecordFile& made, const PlannedFile& file);
  // The source documents of `file` the open target holds, with their copies there.
  std::vector<std::pair<NOTEID, NOTEID>> HeldOf(const PlannedFile& file);
  // `oversizedRow`: the row stores a document larger than the limit, in a part of its own.
  void WriteRow(const PlannedFile& file, std::size_t row, bool oversizedRow);
  // Rows of a planned file from `first` on, whose file could not be made: their documents counted failed.
  void RecordRowsNotMade(const PlannedFile& file, std::size_t first);
  // The rows of a folder's file that holds no document and is not made.
  void RecordRowsWithoutFile(const PlannedFile& file);
  // The open file is written whole: it takes its own title, without "(incomplete)".
  void FinishFile();
  // Stores or files the source document `id` into the current folder; true when it stands.
  bool WriteDocument(NOTEID id);
  // Counts the rest of a row failed, from `from` on.
  void FailRest(std::size_t from, std::size_t count);
  // Whether the current part takes a document costing `cost`; otherwise the
  // next part is made and current. False when it could not be made.
  bool MakeRoom(std::int64_t cost);
  // The next size part: made and current, the row going on there. False (the
  // reason shown once) when it could not be made.
  bool StartNextPart();
  // Before a part is left mid-file: the later rows' documents it holds are filed there.
  void FileAheadInto(const PlannedFile& file, std::size_t afterRow);
  // Commits the current target and makes the next one; notes the folder used.
  bool CreateTarget(const QString& fileName, const QString& title, QString& errorText);
  void EndRowWithTargetError();

  const SplitRequest& request_;
  SplitRunControl& control_;
  IStatusTextControl* statusText_;
  CSplitTarget& target_;
  SplitCopier& copier_;
  SplitSourceReader& source_;
  SplitRowBook& rows_;
  SplitProgress& progress_;
  SplitResult& result_;
  RunRecordBook& book_;
  PartSizeRule sizeRule_;
  QString sourceTitle_;
  QString displayPath_;          // the folder of the row being written
  const PlannedFile* file_ = nullptr;  // the planned file being written
  std::size_t row_ = 0;          // ... and its row
  int parts_ = 0;                // size parts made or tried
  QString targetError_;          // why the last target was not made
  QString finalTitle_;           // the open file's title once it is written whole; empty: none open
  QString failure_;              // why the last document that failed did
  bool partNotMade_ = false;     // a size part could not be made: nothing more is copied
  std::set<std::pair<std::size_t, NOTEID>> filedAhead_;  // (row, document) filed in an earlier part
  int planned_ = 0;                                      // the plan's file being written
  bool wroteWhole_ = false;
  std::vector<StatusRowValues> fileRows_;  // the open file's rows so far, for the record
  std::unordered_set<NOTEID> kept_;        // documents of the planned file in parts kept
};

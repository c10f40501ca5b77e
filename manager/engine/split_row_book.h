// SplitRowBook: the status rows of one run, as the grid shows them.
//
// It keeps the current row's values itself (a grid is written, never read
// back): its target, folder and four counts, and whether it still reads
// "Running". Each row ends once: finished by the run state, ended with a
// reason, or handed on to the next size part.
//
// Thread-compatible: the run's worker is its only user. Without a grid it
// keeps nothing and writes nothing.
#pragma once

#include "manager/engine/status_grid.h"
#include "manager/engine/status_row_styler.h"
#include "manager/engine/status_rows.h"

#include <QString>

#include <cstdint>

class SplitRowBook {
 public:
  explicit SplitRowBook(IStatusGrid* grid);

  bool HasGrid() const { return grid_ != nullptr; }
  StatusRow Current() const { return current_; }
  const StatusRowValues& Values() const { return values_; }
  StatusRowValues& MutableValues() { return values_; }

  // Appends a running row with `values`; it becomes the current row.
  void Start(const StatusRowValues& values);
  // Counts a document of the current row in `column` (processed, filtered or failed).
  void Count(int column);
  // Moves `count` documents of the current row from processed to failed (copies a lost commit took).
  void MoveToFailed(std::int32_t count);
  // Ends the current row with `reason` as its status (coloured as stopped).
  void EndWithReason(const QString& reason);
  // Finishes a row that still runs: "Completed", or stopped by `runState`;
  // the row is current no more.
  void Finish(std::int32_t runState);
  // Finishes the running row as completed with `status` in place of "Completed".
  void FinishAs(const QString& status);
  // The current row ends "Completed" and `folder` goes on as a new row for
  // `nextTarget`, counting only the documents the old row left.
  void ContinueIn(const QString& nextTarget, const QString& folder);

 private:
  IStatusGrid* grid_;
  CStatusRowStyler styler_;
  StatusRow current_ = STATUSROW_NULL;
  StatusRowValues values_;  // the current row's, the run's own
  bool running_ = false;    // the current row still reads "Running"
};

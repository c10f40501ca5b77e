/*
 * Drives one grid row at a time from the counts held in values_. Start opens the row, Count and
 * MoveToFailed change values_ before writing the cells, and ContinueIn closes the row and calls
 * Start for its successor. running_ is cleared by whichever method ends the row, so a later Finish
 * leaves its status alone.
 */
#include "manager/engine/split_row_book.h"

#include "manager/notes/run_state.h"

#include <algorithm>
#include <limits>

SplitRowBook::SplitRowBook(IStatusGrid* grid) : grid_(grid) { PrepareStatusRowStyler(styler_); }

void SplitRowBook::Start(const StatusRowValues& values) {
  values_ = values;
  if (grid_ == nullptr) return;
  current_ = CreateStatusRow(*grid_, values, styler_);
  running_ = current_ != STATUSROW_NULL;
}

void SplitRowBook::Count(int column) {
  if (grid_ == nullptr || current_ == STATUSROW_NULL) return;
  std::int32_t* count = column == STATUS_COL_PROCESSED  ? &values_.processed
                        : column == STATUS_COL_FILTERED ? &values_.filtered
                                                        : &values_.failed;
  // A full counter stays put, as incrementing it would overflow.
  if (*count == std::numeric_limits<std::int32_t>::max()) return;
  grid_->SetCellValue(current_, column, QVariant(++*count));
}

void SplitRowBook::MoveToFailed(std::int32_t count) {
  if (grid_ == nullptr || current_ == STATUSROW_NULL) return;
  values_.processed = std::max(0, values_.processed - count);
  values_.failed += count;
  grid_->SetCellValue(current_, STATUS_COL_PROCESSED, values_.processed);
  grid_->SetCellValue(current_, STATUS_COL_FAILED, values_.failed);
}

void SplitRowBook::EndWithReason(const QString& reason) {
  if (grid_ != nullptr) EndRowWithReason(*grid_, current_, reason, styler_);
  // current_ stays set, so documents can still be counted on the ended row.
  running_ = false;
}

void SplitRowBook::Finish(std::int32_t runState) {
  if (grid_ != nullptr && current_ != STATUSROW_NULL && running_)
    FinishStatusRow(*grid_, current_, runState, styler_);
  current_ = STATUSROW_NULL;
  running_ = false;
}

void SplitRowBook::FinishAs(const QString& status) {
  if (grid_ == nullptr || current_ == STATUSROW_NULL || !running_) return;
  FinishStatusRow(*grid_, current_, RUN_STATE_RUNNING, styler_);
  // Written after FinishStatusRow, so this text is what the cell keeps.
  grid_->SetCellValue(current_, STATUS_COL_STATUS, status);
  running_ = false;
}

void SplitRowBook::ContinueIn(const QString& nextTarget, const QString& folder) {
  std::int32_t remaining = 0;
  if (grid_ != nullptr && current_ != STATUSROW_NULL) {
    // Worked out before Start replaces values_: 10 items with 4 processed, 1 filtered and 2 failed
    // leave 3 for the new row.
    remaining = values_.itemCount - values_.processed - values_.filtered - values_.failed;
    grid_->SetCellValue(current_, STATUS_COL_STATUS, QString::fromLatin1(kStatusCompleted));
    styler_.PaintCompleted(*grid_, current_);
    styler_.RestoreDataCells(*grid_, current_);
  }
  current_ = STATUSROW_NULL;
  running_ = false;
  if (grid_ != nullptr) Start({nextTarget, folder, remaining});
}

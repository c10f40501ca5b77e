/*
 * Feeds counted filings to the pace clock and passes percentage and pace text to the control;
 * without one, counting still goes on.
 */
#include "manager/engine/split_progress.h"

void SplitProgress::Start(std::int64_t filings) {
  pace_.Start(filings);
  ShowPace();
}

void SplitProgress::Count(std::int64_t filings) {
  pace_.Count(filings);
  if (control_ == nullptr) return;
  // shownPercent_ starts at -1, so even a first 0 percent is shown.
  if (const int percent = pace_.Percent(); percent != shownPercent_) {
    shownPercent_ = percent;
    control_->SetPos(percent);
  }
  if (pace_.Due()) control_->SetPace(pace_.Text());
}

void SplitProgress::ShowPace() {
  if (control_ != nullptr) control_->SetPace(pace_.Text());
}

void SplitProgress::ClearPace() {
  if (control_ != nullptr) control_->SetPace(QString());
}

void SplitProgress::End() {
  if (control_ != nullptr) control_->SetPos(100);
}

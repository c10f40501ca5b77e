/*
 * Collects filings in memory and writes them with multi-row inserts of three fixed sizes, each
 * with its own statement slot. The connection's generation, noted at each Add, tells whether the
 * queued filings still belong to a live transaction.
 */
#include "platform/lcppn/lnfilingqueue.h"

#include "platform/lcppn/lnconnection.h"
#include "platform/lcppn/lnstatement.h"

#include <array>
#include <string>

namespace {

// Statement sizes, largest first; the last is a single filing.
constexpr std::array<int, LNFilingQueue::kSlots> kSizes{LNFilingQueue::kBatch, 8, 1};

// Builds the texts once and keeps them for the life of the program. Row 0 uses ?1 and ?2, row 1
// uses ?3 and ?4, matching the binds in Write.
const std::string& InsertSql(int slotIndex) {
  static const std::array<std::string, LNFilingQueue::kSlots> sql = [] {
    std::array<std::string, LNFilingQueue::kSlots> made;
    for (std::size_t i = 0; i < kSizes.size(); ++i) {
      std::string& text = made[i];
      text = "INSERT OR IGNORE INTO filing(folder, note) VALUES";
      for (int row = 0; row < kSizes[i]; ++row) {
        text += row == 0 ? "(?" : ",(?";
        text += std::to_string(2 * row + 1) + ",?" + std::to_string(2 * row + 2) + ")";
      }
    }
    return made;
  }();
  return sql[static_cast<std::size_t>(slotIndex)];
}

}  // namespace

void LNFilingQueue::Add(std::int64_t folder, NOTEID note) {
  // Must come before the new generation is noted, or filings of a rolled back transaction would
  // pass as current.
  DropRolledBack();
  generation_ = connection_.generation();
  filings_.emplace_back(folder, note);
}

void LNFilingQueue::DropRolledBack() {
  if (!filings_.empty() && generation_ != connection_.generation()) filings_.clear();
}

LNSTATUS LNFilingQueue::Flush() {
  DropRolledBack();
  std::size_t done = 0;
  LNSTATUS status = LNNOERROR;
  // Takes the largest size that still fits: 45 filings go out as 32, 8 and five single ones.
  for (int i = 0; i < kSlots && status == LNNOERROR; ++i) {
    while (status == LNNOERROR && filings_.size() - done >= static_cast<std::size_t>(kSizes[i])) {
      status = Write(done, i);
      done += static_cast<std::size_t>(kSizes[i]);
    }
  }
  // Emptied on failure too, since the transaction they belong to is then given up.
  filings_.clear();
  if (status != LNNOERROR && connection_.HoldsWrites()) connection_.GiveUpHeld();
  return status;
}

LNSTATUS LNFilingQueue::Write(std::size_t first, int slotIndex) {
  LNStatement st(connection_, firstSlot_ + slotIndex, InsertSql(slotIndex).c_str());
  if (st.status()) return st.status();
  for (int row = 0; row < kSizes[static_cast<std::size_t>(slotIndex)]; ++row) {
    const auto& [folder, note] = filings_[first + static_cast<std::size_t>(row)];
    st.BindInt64(2 * row + 1, folder);
    st.BindInt64(2 * row + 2, note);
  }
  return st.Run();
}

#include "platform/lcppn/lnsizeaccount.h"

void LNSizeAccount::BeforeWrite(const LNGrowth* growth) {
  if (growth == nullptr || pageSize_ <= 0) {
    measuredBytes_ = -1;
    return;
  }
  // Per b-tree insert: a page split at every level up to a new root adds at
  // most 2 pages a level, and no b-tree of ours gets near kMaxDepth levels.
  constexpr std::int64_t kMaxDepth = 20;
  const std::int64_t usable = pageSize_ - 4;
  const std::int64_t overflow = (growth->rowBytes + usable - 1) / usable + growth->inserts;
  const std::int64_t pages = overflow + growth->inserts * (2 * kMaxDepth + 1);
  // With auto-vacuum on, a pointer-map page per usable / 5 new pages.
  growthBound_ += (pages + pages / (usable / 5) + 1) * pageSize_;
}

LNSTATUS LNSizeAccount::FileBytes(std::int64_t* bytes) {
  // Inside a write transaction the page count includes the pages not yet
  // committed; once committed the file has exactly that many pages.
  std::int64_t pages = 0;
  if (pageSize_ == 0) {
    if (LNSTATUS status = sql_.Value(LNSqlite::kPageSize, &pageSize_)) return status;
  }
  if (LNSTATUS status = sql_.Value(LNSqlite::kPageCount, &pages)) return status;
  *bytes = pages * pageSize_;
  measuredBytes_ = *bytes;
  growthBound_ = 0;
  return LNNOERROR;
}

LNSTATUS LNSizeAccount::FileBytesBelow(std::int64_t limit, bool soleWriter, bool* below) {
  if (KnownBelow(limit, soleWriter)) {
    *below = true;
    return LNNOERROR;
  }
  std::int64_t bytes = 0;
  if (LNSTATUS status = FileBytes(&bytes)) return status;
  *below = bytes < limit;
  return LNNOERROR;
}

// LNSizeAccount: how many bytes a connection's file holds once what is
// pending is written, read as page count x page size, and a bound on what the
// writes since the last reading may have added, so that a size check near
// nothing of the limit costs no reading.
//
// Thread: the thread using the owning connection (REQUIRES(LNDatabaseBody::mutex)).
#pragma once

#include "platform/lcppn/lnglobal.h"
#include "platform/lcppn/lnsqlite.h"
#include "platform/lcppn/lntypes.h"

#include <cstdint>

class LNSizeAccount {
 public:
  explicit LNSizeAccount(LNSqlite& sql) : sql_(sql) {}

  // Before a write: adds what `growth` may add to the file to the bound, or
  // without one forgets the last reading.
  void BeforeWrite(const LNGrowth* growth);
  LNSTATUS FileBytes(std::int64_t* bytes);
  // Whether FileBytes would be below `limit`, exactly. `soleWriter`: no other
  // connection writes the file, so the last reading plus the bound holds.
  LNSTATUS FileBytesBelow(std::int64_t limit, bool soleWriter, bool* below);
  // Whether the last reading plus the bound is below `limit` (no reading needed).
  bool KnownBelow(std::int64_t limit, bool soleWriter) const {
    return soleWriter && measuredBytes_ >= 0 && measuredBytes_ + growthBound_ < limit;
  }

 private:
  LNSqlite& sql_;
  std::int64_t pageSize_ = 0;
  std::int64_t measuredBytes_ = -1;  // the last FileBytes; -1 when forgotten
  std::int64_t growthBound_ = 0;     // bytes the file may have grown by since
};

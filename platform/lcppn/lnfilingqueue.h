// LNFilingQueue: folder entries filed inside a held write transaction, kept
// until a few dozen can go into the file in one statement: a filing costs
// about half as much that way as in a statement of its own.
//
// What is queued belongs to the open transaction: it is written before that
// transaction commits (the connection's before-commit hook), before the
// filings are read, and before the file's size is read. A transaction rolled
// back as a whole takes its queued filings with it. When writing them fails,
// the whole transaction is given up (rolled back, the rollback count moves):
// the filings were reported written, so none may be dropped silently.
//
// Thread: the thread using the connection (REQUIRES(LNDatabaseBody::mutex)).
#pragma once

#include "platform/lcppn/lnglobal.h"
#include "platform/lcppn/lntypes.h"

#include <cstdint>
#include <utility>
#include <vector>

class LNConnection;

class LNFilingQueue {
 public:
  // The statements use the connection's slots `firstSlot` .. `firstSlot + kSlots - 1`.
  static constexpr int kSlots = 3;
  // A flush writes as many full statements of this many filings as it can.
  static constexpr int kBatch = 32;

  LNFilingQueue(LNConnection& connection, int firstSlot) : connection_(connection), firstSlot_(firstSlot) {}

  // Queues a filing of the open write (its growth declared by the caller).
  void Add(std::int64_t folder, NOTEID note);
  bool Full() const { return filings_.size() >= static_cast<std::size_t>(kBatch); }
  // Writes what is queued, in the order it was filed.
  LNSTATUS Flush();

 private:
  // Forgets filings whose transaction was rolled back.
  void DropRolledBack();
  LNSTATUS Write(std::size_t first, int slotIndex);

  LNConnection& connection_;
  int firstSlot_;
  std::vector<std::pair<std::int64_t, NOTEID>> filings_;
  std::uint64_t generation_ = 0;  // the connection's rollback count when queued
};

// LNKnownNotes: which notes of one file exist, without asking the file when
// it can: those this connection inserted and kept (nothing in this layer
// deletes a note), and the one read last while that transaction is still
// open. Inserts of a transaction rolled back are forgotten.
//
// Thread: the thread holding the lock of the database body that owns the
// storage (REQUIRES(LNDatabaseBody::mutex)), or the one creating it.
#pragma once

#include "platform/lcppn/lntypes.h"

#include <cstdint>
#include <vector>

class LNConnection;

class LNKnownNotes {
 public:
  explicit LNKnownNotes(LNConnection& connection) : connection_(connection) {}

  // Known to exist without asking the file.
  bool Known(NOTEID id);
  // Asks the file.
  LNSTATUS Exists(NOTEID id, bool* exists);
  // Read just now, in the open transaction.
  void Read(NOTEID id);
  // Inserted just now, in the open transaction or one already committed.
  void Inserted(NOTEID id);

 private:
  // Keeps the inserts of a committed transaction, forgets those rolled back.
  void Settle();

  LNConnection& connection_;
  NOTEID lastRead_ = 0;
  std::uint64_t lastReadIn_ = 0;   // the transaction serial then
  std::vector<NOTEID> committed_;  // ascending
  std::vector<NOTEID> pending_;    // in the transaction of serial `pendingIn_`
  std::uint64_t pendingIn_ = 0;
};

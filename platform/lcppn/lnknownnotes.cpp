#include "platform/lcppn/lnknownnotes.h"

#include "platform/lcppn/lnconnection.h"
#include "platform/lcppn/lnslots.h"
#include "platform/lcppn/lnstatement.h"

#include <algorithm>

LNSTATUS LNKnownNotes::Exists(NOTEID id, bool* exists) {
  LNStatement st(connection_, kNoteExists, "SELECT 1 FROM note WHERE id=?1");
  if (st.status()) return st.status();
  st.BindInt64(1, id);
  return st.Step(exists);
}

void LNKnownNotes::Read(NOTEID id) {
  lastRead_ = id;
  lastReadIn_ = connection_.transactionSerial();
}

void LNKnownNotes::Settle() {
  if (pending_.empty() || pendingIn_ == connection_.transactionSerial()) return;
  if (pendingIn_ == connection_.lastCommittedSerial()) {
    const bool ordered = committed_.empty() || committed_.back() < pending_.front();
    committed_.insert(committed_.end(), pending_.begin(), pending_.end());
    if (!ordered || !std::is_sorted(pending_.begin(), pending_.end()))
      std::sort(committed_.begin(), committed_.end());
  }
  pending_.clear();
}

void LNKnownNotes::Inserted(NOTEID id) {
  Settle();
  const std::uint64_t serial = connection_.transactionSerial();
  if (serial == 0) {
    // Its own transaction, committed already.
    pending_ = {id};
    pendingIn_ = connection_.lastCommittedSerial();
    Settle();
    return;
  }
  pendingIn_ = serial;
  pending_.push_back(id);
  Read(id);
}

bool LNKnownNotes::Known(NOTEID id) {
  if (id == 0) return false;
  if (id == lastRead_ && lastReadIn_ != 0 && lastReadIn_ == connection_.transactionSerial())
    return true;
  Settle();
  return std::binary_search(committed_.begin(), committed_.end(), id) ||
         std::find(pending_.rbegin(), pending_.rend(), id) != pending_.rend();
}

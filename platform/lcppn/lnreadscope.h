// LNReadScope: the reads of one call share a transaction: one lock cycle, or
// none inside a transaction or snapshot already open. Also the status a
// decoding check gives: a blob that does not decode is damage.
//
// Thread: the thread using the connection (REQUIRES(LNDatabaseBody::mutex)).
#pragma once

#include "platform/lcppn/lnconnection.h"

class LNReadScope {
 public:
  explicit LNReadScope(LNConnection& connection) : connection_(connection) {
    status_ = connection_.BeginRead(&began_);
  }
  ~LNReadScope() { connection_.EndRead(began_); }
  LNReadScope(const LNReadScope&) = delete;
  LNReadScope& operator=(const LNReadScope&) = delete;
  LNSTATUS status() const { return status_; }

 private:
  LNConnection& connection_;
  bool began_ = false;
  LNSTATUS status_ = LNNOERROR;
};

inline LNSTATUS LNDecoded(bool ok) { return ok ? LNNOERROR : LNERR_DATABASE_DAMAGED; }

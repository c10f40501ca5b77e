// LNAclTable: the ACL table of one file, entries in insertion order.
//
// Thread: the thread holding the lock of the database body that owns the
// storage (REQUIRES(LNDatabaseBody::mutex)), or the one creating it.
#pragma once

#include "platform/lcppn/lntypes.h"

#include <vector>

class LNConnection;

class LNAclTable {
 public:
  explicit LNAclTable(LNConnection& connection) : connection_(connection) {}

  LNSTATUS Read(std::vector<LNAclEntry>* acl);
  // Sets the level of an entry of the same name (any case) or appends one.
  LNSTATUS WriteEntry(const LNAclEntry& entry);

 private:
  LNConnection& connection_;
};

// LNMetaTable: the meta table of one file (its title).
//
// Thread: the thread holding the lock of the database body that owns the
// storage (REQUIRES(LNDatabaseBody::mutex)), or the one creating it.
#pragma once

#include "platform/lcppn/lnglobal.h"

#include <string>

class LNConnection;

class LNMetaTable {
 public:
  explicit LNMetaTable(LNConnection& connection) : connection_(connection) {}

  LNSTATUS ReadTitle(std::string* title);
  LNSTATUS WriteTitle(const std::string& title);

 private:
  LNConnection& connection_;
};

// LNDesignTable: the design table of one file (views and folders in creation
// order) and a cache of it for lookups by name, kept in step with this
// connection's own changes and reloaded when another connection has
// committed or our writes were rolled back wholesale.
//
// Thread: the thread holding the lock of the database body that owns the
// storage (REQUIRES(LNDatabaseBody::mutex)), or the one creating it.
#pragma once

#include "platform/lcppn/lntypes.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

class LNConnection;

struct LNDesignRecord {
  std::int64_t id = 0;
  LNViewDesign design;
};

class LNDesignTable {
 public:
  explicit LNDesignTable(LNConnection& connection) : connection_(connection) {}

  LNSTATUS Read(std::vector<LNDesignRecord>* designs);
  // By exact name first, else by name without regard to case (the first in
  // creation order).
  LNSTATUS Find(const std::string& name, LNDesignRecord* found);
  LNSTATUS Insert(const LNViewDesign& design, std::int64_t* id);
  LNSTATUS Update(std::int64_t id, const LNViewDesign& design);

 private:
  LNSTATUS Load(std::vector<LNDesignRecord>* designs);
  LNSTATUS FreshCache();
  void CacheDesign(const LNDesignRecord& record);

  LNConnection& connection_;
  struct Cache {
    bool valid = false;
    std::int64_t dataVersion = 0;
    std::uint64_t generation = 0;
    std::vector<LNDesignRecord> records;                    // creation order
    std::unordered_map<std::string, std::size_t> byName;    // first of each exact name
    std::unordered_map<std::string, std::size_t> byFolded;  // first of each folded name
  };
  Cache cache_;
};

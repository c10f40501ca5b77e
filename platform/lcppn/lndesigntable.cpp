/*
 * Keeps the design table and an in-memory copy of it in step. Reads and lookups open a read scope,
 * let FreshCache reload the copy if it is stale, and then answer from memory. Inserts and updates
 * change the table first and touch the copy only once the write has ended well, either patching it
 * or marking it invalid so that the next read reloads it.
 */
#include "platform/lcppn/lndesigntable.h"

#include "platform/lcppn/lncodec.h"
#include "platform/lcppn/lnreadscope.h"
#include "platform/lcppn/lnslots.h"
#include "platform/lcppn/lnstatement.h"
#include "platform/lcppn/lnutf.h"

#include <algorithm>

namespace {

// Binds ?2 to ?8, which both the insert and the update number alike. ?1 is the row id: the update
// binds it itself, the insert has none.
void BindDesign(LNStatement& st, const LNViewDesign& design, const std::string& forms) {
  st.BindText(2, design.name);
  st.BindInt64(3, design.folder ? 1 : 0);
  st.BindInt64(4, design.calendar ? 1 : 0);
  st.BindInt64(5, design.style);
  st.BindInt64(6, design.designRefresh ? 1 : 0);
  st.BindInt64(7, design.columns);
  st.BindBlob(8, forms);
}

}  // namespace

// The order by id matters: the cache takes the first of equal names as the winner, and Update
// bisects by id. A failure midway leaves the rows read so far in `designs`.
LNSTATUS LNDesignTable::Load(std::vector<LNDesignRecord>* designs) {
  LNStatement st(
      connection_, kReadDesigns,
      "SELECT id, name, folder, calendar, style, refresh, columns, forms FROM design ORDER BY id");
  if (st.status()) return st.status();
  designs->clear();
  for (bool row = false;;) {
    if (LNSTATUS status = st.Step(&row)) return status;
    if (!row) return LNNOERROR;
    LNDesignRecord record;
    record.id = st.ColumnInt64(0);
    record.design.name = std::string(st.ColumnBytes(1));
    record.design.folder = st.ColumnInt64(2) != 0;
    record.design.calendar = st.ColumnInt64(3) != 0;
    record.design.style = static_cast<LNINT>(st.ColumnInt64(4));
    record.design.designRefresh = st.ColumnInt64(5) != 0;
    record.design.columns = static_cast<LNINT>(st.ColumnInt64(6));
    if (LNSTATUS status =
            LNDecoded(lncodec::DecodeStringList(st.ColumnBytes(7), &record.design.forms))) {
      return status;
    }
    designs->push_back(std::move(record));
  }
}

// try_emplace keeps the earliest index for a name. With "Inbox" at 0 and "INBOX" at 1, byName
// holds both but byFolded only 0, so "INBOX" finds 1 and "inbox" finds 0.
void LNDesignTable::CacheDesign(const LNDesignRecord& record) {
  if (!cache_.valid) return;
  const std::size_t index = cache_.records.size();
  cache_.records.push_back(record);
  cache_.byName.try_emplace(record.design.name, index);
  cache_.byFolded.try_emplace(lnutf::FoldCase(record.design.name), index);
}

// Valid for the snapshot it was read in as long as no other connection has
// committed and none of our own writes was rolled back wholesale.
LNSTATUS LNDesignTable::FreshCache() {
  std::int64_t version = 0;
  if (LNSTATUS status = connection_.DataVersion(&version)) return status;
  if (cache_.valid && cache_.dataVersion == version &&
      cache_.generation == connection_.generation()) {
    return LNNOERROR;
  }
  // Emptied before loading, so a failed load leaves the cache invalid and the next call tries
  // again.
  cache_ = Cache{};
  std::vector<LNDesignRecord> records;
  if (LNSTATUS status = Load(&records)) return status;
  // Set before the loop below, because CacheDesign does nothing while the cache is invalid.
  cache_.valid = true;
  cache_.dataVersion = version;
  cache_.generation = connection_.generation();
  for (const auto& record : records) CacheDesign(record);
  return LNNOERROR;
}

LNSTATUS LNDesignTable::Read(std::vector<LNDesignRecord>* designs) {
  LNReadScope read(connection_);
  if (read.status()) return read.status();
  if (LNSTATUS status = FreshCache()) return status;
  *designs = cache_.records;
  return LNNOERROR;
}

LNSTATUS LNDesignTable::Find(const std::string& name, LNDesignRecord* found) {
  LNReadScope read(connection_);
  if (read.status()) return read.status();
  if (LNSTATUS status = FreshCache()) return status;
  // The exact name first, then the name ignoring case.
  if (auto exact = cache_.byName.find(name); exact != cache_.byName.end()) {
    *found = cache_.records[exact->second];
    return LNNOERROR;
  }
  auto folded = cache_.byFolded.find(lnutf::FoldCase(name));
  if (folded == cache_.byFolded.end()) return LNERR_VIEW_NOT_FOUND;
  *found = cache_.records[folded->second];
  return LNNOERROR;
}

LNSTATUS LNDesignTable::Insert(const LNViewDesign& design, std::int64_t* id) {
  const std::string forms = lncodec::EncodeStringList(design.forms);
  if (LNSTATUS status = connection_.BeginWrite()) return status;
  LNSTATUS status = LNNOERROR;
  {
    // The inner block destroys the statement before EndWrite, so it is no longer in use when the
    // write ends.
    LNStatement st(connection_, kInsertDesign,
                   "INSERT INTO design(id, name, folder, calendar, style, refresh, columns, forms)"
                   " VALUES(NULL, ?2, ?3, ?4, ?5, ?6, ?7, ?8) RETURNING id");
    status = st.status();
    if (status == LNNOERROR) {
      BindDesign(st, design, forms);
      bool row = false;
      status = st.Step(&row);
      if (status == LNNOERROR && row) *id = st.ColumnInt64(0);
      // The first step yields the RETURNING row; this one runs the statement to its end, so an
      // error there still fails the insert.
      if (status == LNNOERROR && row) status = st.Step(&row);
    }
  }
  const LNSTATUS ended = connection_.EndWrite(status == LNNOERROR);
  // The statement's own error outranks one from ending the write.
  status = status ? status : ended;
  // Appending keeps the records sorted by id, since a new design has the highest id.
  if (status == LNNOERROR) CacheDesign({*id, design});
  return status;
}

LNSTATUS LNDesignTable::Update(std::int64_t id, const LNViewDesign& design) {
  const std::string forms = lncodec::EncodeStringList(design.forms);
  if (LNSTATUS status = connection_.BeginWrite()) return status;
  LNSTATUS status = LNNOERROR;
  {
    LNStatement st(
        connection_, kUpdateDesign,
        "UPDATE design SET name=?2, folder=?3, calendar=?4, style=?5, refresh=?6, columns=?7,"
        " forms=?8 WHERE id=?1");
    status = st.status();
    if (status == LNNOERROR) {
      st.BindInt64(1, id);
      BindDesign(st, design, forms);
      status = st.Run();
    }
  }
  const LNSTATUS ended = connection_.EndWrite(status == LNNOERROR);
  status = status ? status : ended;
  if (status == LNNOERROR && cache_.valid) {
    // Ids grow in creation order: the cached record is found by bisection.
    auto& records = cache_.records;
    // With ids 1, 4 and 9, looking for 4 stops at index 1; looking for 5 stops at 9, so the id
    // must still be compared.
    const auto it =
        std::lower_bound(records.begin(), records.end(), id,
                         [](const LNDesignRecord& r, std::int64_t value) { return r.id < value; });
    if (it == records.end() || it->id != id) {
      // The cache does not know this id, so it is reloaded rather than patched.
      cache_.valid = false;
    } else if (it->design.name != design.name) {
      cache_.valid = false;  // renamed: the name maps are rebuilt on the next lookup
    } else {
      // The name and position are unchanged, so both name maps still point to the right record.
      it->design = design;
    }
  }
  return status;
}

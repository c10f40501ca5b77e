/*
 * Reads the ACL entries in id order and writes them one at a time over a shared connection. A
 * write runs between BeginWrite and EndWrite: it looks for the name first, then updates the row
 * found or inserts a new one.
 */
#include "platform/lcppn/lnacltable.h"

#include "platform/lcppn/lnreadscope.h"
#include "platform/lcppn/lnslots.h"
#include "platform/lcppn/lnstatement.h"
#include "platform/lcppn/lnutf.h"

#include <string>

LNSTATUS LNAclTable::Read(std::vector<LNAclEntry>* acl) {
  LNReadScope read(connection_);
  if (read.status()) return read.status();
  LNStatement st(connection_, kReadAcl, "SELECT name, level FROM acl ORDER BY id");
  if (st.status()) return st.status();
  // Cleared only once the statement is ready, so an earlier failure leaves the caller's list as it
  // was; a failing Step leaves the entries read so far.
  acl->clear();
  for (bool row = false;;) {
    if (LNSTATUS status = st.Step(&row)) return status;
    if (!row) return LNNOERROR;
    acl->push_back({std::string(st.ColumnBytes(0)), static_cast<LNINT>(st.ColumnInt64(1))});
  }
}

LNSTATUS LNAclTable::WriteEntry(const LNAclEntry& entry) {
  if (LNSTATUS status = connection_.BeginWrite()) return status;
  LNSTATUS status = LNNOERROR;
  {
    // The row id of an entry of that name, matched without regard to case.
    std::int64_t existing = 0;
    LNStatement find(connection_, kFindAcl, "SELECT id, name FROM acl ORDER BY id");
    status = find.status();
    // Names are folded here and not in SQL, so the rows are walked by id up to the first match;
    // existing == 0 means none was found.
    for (bool row = true; status == LNNOERROR && row && existing == 0;) {
      status = find.Step(&row);
      if (status == LNNOERROR && row &&
          lnutf::FoldCase(find.ColumnBytes(1)) == lnutf::FoldCase(entry.name)) {
        existing = find.ColumnInt64(0);
      }
    }
    if (status == LNNOERROR && existing != 0) {
      // Only the level changes; the stored spelling of the name stays.
      LNStatement update(connection_, kUpdateAcl, "UPDATE acl SET level=?2 WHERE id=?1");
      status = update.status();
      if (status == LNNOERROR) {
        update.BindInt64(1, existing);
        update.BindInt64(2, entry.level);
        status = update.Run();
      }
    } else if (status == LNNOERROR) {
      LNStatement insert(connection_, kInsertAcl, "INSERT INTO acl(name, level) VALUES(?1, ?2)");
      status = insert.status();
      if (status == LNNOERROR) {
        insert.BindText(1, entry.name);
        insert.BindInt64(2, entry.level);
        status = insert.Run();
      }
    }
  }
  // The statements above are destroyed by now, as their block has ended. An error from the work
  // takes precedence over the status of EndWrite.
  const LNSTATUS ended = connection_.EndWrite(status == LNNOERROR);
  return status ? status : ended;
}

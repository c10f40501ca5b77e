#include "platform/lcppn/lnfilingtable.h"

#include "platform/lcppn/lnconnection.h"
#include "platform/lcppn/lnknownnotes.h"
#include "platform/lcppn/lnreadscope.h"
#include "platform/lcppn/lnslots.h"
#include "platform/lcppn/lnstatement.h"

#include <algorithm>
#include <utility>

LNFilingTable::LNFilingTable(LNConnection& connection, LNKnownNotes& known)
    : connection_(connection), known_(known), queue_(connection, kInsertFilings) {}

LNSTATUS LNFilingTable::Add(std::int64_t folderId, NOTEID noteId) {
  const LNGrowth growth{128, 3};  // the row and its two index entries
  if (LNSTATUS status = connection_.BeginWrite(true, &growth)) return status;
  bool exists = known_.Known(noteId);
  LNSTATUS status = exists ? LNNOERROR : known_.Exists(noteId, &exists);
  if (status == LNNOERROR && !exists) status = LNERR_NOTE_NOT_FOUND;
  if (status == LNNOERROR) {
    queue_.Add(folderId, noteId);
    // A write of its own is whole when it ends; a held one waits for company.
    if (!connection_.HoldsWrites() || queue_.Full()) status = queue_.Flush();
  }
  const LNSTATUS ended = connection_.EndWrite(status == LNNOERROR);
  return status ? status : ended;
}

LNSTATUS LNFilingTable::ReadFolderEntries(std::int64_t folderId, std::vector<NOTEID>* ids) {
  if (LNSTATUS status = queue_.Flush()) return status;
  LNReadScope read(connection_);
  if (read.status()) return read.status();
  // The folder's index holds each filing's seq (its rowid): read from it
  // alone and put in filing order here, cheaper than SQLite's sorter.
  LNStatement st(connection_, kReadFolderEntries, "SELECT seq, note FROM filing WHERE folder=?1");
  if (st.status()) return st.status();
  st.BindInt64(1, folderId);
  std::vector<std::pair<std::int64_t, NOTEID>> filings;
  for (bool row = false;;) {
    if (LNSTATUS status = st.Step(&row)) return status;
    if (!row) break;
    filings.emplace_back(st.ColumnInt64(0), static_cast<NOTEID>(st.ColumnInt64(1)));
  }
  // Filed in note order, as most folders are, they need no sort.
  if (!std::is_sorted(filings.begin(), filings.end())) std::sort(filings.begin(), filings.end());
  ids->clear();
  ids->reserve(filings.size());
  for (const auto& filing : filings) ids->push_back(filing.second);
  return LNNOERROR;
}

LNSTATUS LNFilingTable::ReadFolderNamesOfNote(NOTEID noteId, std::vector<std::string>* names) {
  LNReadScope read(connection_);
  if (read.status()) return read.status();
  bool exists = false;
  if (LNSTATUS status = known_.Exists(noteId, &exists)) return status;
  if (!exists) return LNERR_NOTE_NOT_FOUND;
  if (LNSTATUS status = queue_.Flush()) return status;
  LNStatement st(
      connection_, kReadFolderNames,
      "SELECT d.name FROM filing f JOIN design d ON d.id=f.folder WHERE f.note=?1 ORDER BY d.id");
  if (st.status()) return st.status();
  st.BindInt64(1, noteId);
  names->clear();
  for (bool row = false;;) {
    if (LNSTATUS status = st.Step(&row)) return status;
    if (!row) return LNNOERROR;
    names->emplace_back(st.ColumnBytes(0));
  }
}

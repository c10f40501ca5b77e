#include "platform/lcppn/lnnotestable.h"

#include "platform/lcppn/lncodec.h"
#include "platform/lcppn/lnknownnotes.h"
#include "platform/lcppn/lnreadscope.h"
#include "platform/lcppn/lnslots.h"
#include "platform/lcppn/lnstatement.h"

#include <algorithm>

const char* const LNNotesTable::kItemsSql = "SELECT items FROM note WHERE id=?1";
const char* const LNNotesTable::kAttachmentsSql =
    "SELECT name, data FROM attachment WHERE note=?1 ORDER BY id";

LNSTATUS LNNotesTable::StepToCheckedItems(LNStatement& items, NOTEID id, std::string_view* stored,
                                          std::string* form) {
  if (items.status()) return items.status();
  items.BindInt64(1, id);
  bool row = false;
  if (LNSTATUS status = items.Step(&row)) return status;
  if (!row) return LNERR_NOTE_NOT_FOUND;
  *stored = items.ColumnBytes(0);
  return LNDecoded(lncodec::CheckItems(*stored, form));
}

LNSTATUS LNNotesTable::Count(std::int64_t* count) {
  LNReadScope read(connection_);
  if (read.status()) return read.status();
  LNStatement st(connection_, kCountNotes, "SELECT count(*) FROM note");
  if (st.status()) return st.status();
  bool row = false;
  if (LNSTATUS status = st.Step(&row)) return status;
  *count = row ? st.ColumnInt64(0) : 0;
  return LNNOERROR;
}

namespace {

LNSTATUS CollectIds(LNStatement& st, std::vector<NOTEID>* ids) {
  for (bool row = false;;) {
    if (LNSTATUS status = st.Step(&row)) return status;
    if (!row) return LNNOERROR;
    ids->push_back(st.ColumnInt64(0));
  }
}

}  // namespace

LNSTATUS LNNotesTable::ReadIds(std::vector<NOTEID>* ids) {
  LNReadScope read(connection_);
  if (read.status()) return read.status();
  // Unordered, SQLite lists them from the small form index instead of
  // reading every row of the table.
  LNStatement st(connection_, kReadNoteIds, "SELECT id FROM note");
  if (st.status()) return st.status();
  ids->clear();
  if (LNSTATUS status = CollectIds(st, ids)) return status;
  std::sort(ids->begin(), ids->end());
  return LNNOERROR;
}

LNSTATUS LNNotesTable::ReadIdsByForms(const std::vector<std::string>& forms,
                                      std::vector<NOTEID>* ids) {
  LNReadScope read(connection_);
  if (read.status()) return read.status();
  ids->clear();
  for (const auto& form : forms) {
    LNStatement st(connection_, kReadNoteIdsByForm,
                   "SELECT id FROM note WHERE form=?1 ORDER BY id");
    if (st.status()) return st.status();
    st.BindText(1, form);
    const auto before = static_cast<std::ptrdiff_t>(ids->size());
    if (LNSTATUS status = CollectIds(st, ids)) return status;
    // Each form's ids come in order: merged, not sorted again.
    std::inplace_merge(ids->begin(), ids->begin() + before, ids->end());
  }
  ids->erase(std::unique(ids->begin(), ids->end()), ids->end());
  return LNNOERROR;
}

LNSTATUS LNNotesTable::ReadRecord(NOTEID id, LNNoteRecord* record) {
  LNReadScope read(connection_);
  if (read.status()) return read.status();
  LNStatement st(connection_, kReadNote, "SELECT unid, created FROM note WHERE id=?1");
  if (st.status()) return st.status();
  st.BindInt64(1, id);
  bool row = false;
  if (LNSTATUS status = st.Step(&row)) return status;
  if (!row) return LNERR_NOTE_NOT_FOUND;
  const std::string_view unid = st.ColumnBytes(0);
  if (unid.size() != record->unid.size()) return LNERR_DATABASE_DAMAGED;
  std::copy(unid.begin(), unid.end(), record->unid.begin());
  record->id = id;
  if (LNSTATUS status = LNDecoded(lncodec::DecodeDatetime(st.ColumnBytes(1), &record->created)))
    return status;
  known_.Read(id);
  return LNNOERROR;
}

LNSTATUS LNNotesTable::ReadSummaries(std::vector<LNNoteSummary>* summaries) {
  LNReadScope read(connection_);
  if (read.status()) return read.status();
  // length() of a blob column reads its size from the row header, not the
  // overflow pages that hold its bytes. Attachments are summed in a pass of
  // their own, in note order, and merged: one correlated query per note
  // costs more than the notes' own scan.
  LNStatement st(connection_, kReadNoteSummaries,
                 "SELECT id, created, length(items) FROM note ORDER BY id");
  if (st.status()) return st.status();
  summaries->clear();
  for (bool row = false;;) {
    if (LNSTATUS status = st.Step(&row)) return status;
    if (!row) break;
    LNNoteSummary summary;
    summary.id = static_cast<NOTEID>(st.ColumnInt64(0));
    if (LNSTATUS status = LNDecoded(lncodec::DecodeDatetime(st.ColumnBytes(1), &summary.created)))
      return status;
    summary.storedBytes = st.ColumnInt64(2);
    summaries->push_back(summary);
  }
  LNStatement attachments(
      connection_, kReadAttachmentBytes,
      "SELECT note, sum(length(CAST(name AS BLOB)) + length(data)) FROM attachment"
      " GROUP BY note ORDER BY note");
  if (attachments.status()) return attachments.status();
  auto next = summaries->begin();
  for (bool row = false;;) {
    if (LNSTATUS status = attachments.Step(&row)) return status;
    if (!row) return LNNOERROR;
    const auto note = static_cast<NOTEID>(attachments.ColumnInt64(0));
    next = std::lower_bound(next, summaries->end(), note,
                            [](const LNNoteSummary& s, NOTEID id) { return s.id < id; });
    if (next != summaries->end() && next->id == note)
      next->storedBytes += attachments.ColumnInt64(1);
  }
}

LNSTATUS LNNotesTable::ReadContent(NOTEID id, LNNoteContent* content) {
  LNReadScope read(connection_);
  if (read.status()) return read.status();
  {
    LNStatement items(connection_, kReadItems, kItemsSql);
    std::string_view stored;
    std::string form;
    if (LNSTATUS status = StepToCheckedItems(items, id, &stored, &form)) return status;
    content->SetStoredItems(std::string(stored), std::move(form));
  }
  LNStatement st(connection_, kReadAttachments, kAttachmentsSql);
  if (st.status()) return st.status();
  st.BindInt64(1, id);
  content->attachments.clear();
  for (bool row = false;;) {
    if (LNSTATUS status = st.Step(&row)) return status;
    if (!row) return LNNOERROR;
    content->attachments.push_back(
        {std::string(st.ColumnBytes(0)), std::string(st.ColumnBytes(1))});
  }
}

LNSTATUS LNNotesTable::ReadStoredBytes(NOTEID id, std::int64_t* bytes) {
  LNReadScope read(connection_);
  if (read.status()) return read.status();
  // length() of a blob reads its size from the row header, not its pages.
  LNStatement st(
      connection_, kReadStoredBytes,
      "SELECT length(items) + (SELECT coalesce(sum(length(CAST(name AS BLOB)) + length(data)), 0)"
      " FROM attachment WHERE note=?1) FROM note WHERE id=?1");
  if (st.status()) return st.status();
  st.BindInt64(1, id);
  bool row = false;
  if (LNSTATUS status = st.Step(&row)) return status;
  if (!row) return LNERR_NOTE_NOT_FOUND;
  *bytes = st.ColumnInt64(0);
  return LNNOERROR;
}

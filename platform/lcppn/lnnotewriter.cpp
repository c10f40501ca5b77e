#include "platform/lcppn/lnnotewriter.h"

#include "platform/lcppn/lncodec.h"
#include "platform/lcppn/lnknownnotes.h"
#include "platform/lcppn/lnnotestable.h"
#include "platform/lcppn/lnreadscope.h"
#include "platform/lcppn/lnslots.h"
#include "platform/lcppn/lnstatement.h"

LNSTATUS LNNoteWriter::Write(LNNoteRecord* record, const LNNoteContent& content, bool update) {
  if (!update) {
    if (LNSTATUS status = connection_.BeforeNewNote()) return status;
  }
  const bool oneStatement = !update && content.attachments.empty();
  // A copy's bound: its row and form index entry, each attachment's row and
  // index entry (other writes make the next size check read the file).
  const std::string* stored = content.StoredItems();
  LNGrowth growth;
  if (stored != nullptr) {
    growth.rowBytes =
        static_cast<std::int64_t>(stored->size() + 2 * content.StoredForm().size()) + 256;
    growth.inserts = 2;
    for (const auto& attachment : content.attachments) {
      growth.rowBytes +=
          static_cast<std::int64_t>(attachment.name.size() + attachment.data.size()) + 128;
      growth.inserts += 2;
    }
  }
  const bool bounded = stored != nullptr && !update;
  if (LNSTATUS status = connection_.BeginWrite(oneStatement, bounded ? &growth : nullptr))
    return status;
  const NOTEID given = record->id;
  return WriteEnded(WriteRows(record, content, update), given, record, update);
}

LNSTATUS LNNoteWriter::WriteEnded(LNSTATUS status, NOTEID given, LNNoteRecord* record,
                                  bool update) {
  const LNSTATUS ended = connection_.EndWrite(status == LNNOERROR);
  status = status ? status : ended;
  if (status != LNNOERROR) {
    record->id = given;  // rolled back: no id was taken
    return status;
  }
  if (!update) {
    connection_.NoteWritten();
    known_.Inserted(record->id);
  }
  return LNNOERROR;
}

LNSTATUS LNNoteWriter::CopyFrom(LNConnection& from, NOTEID sourceId, LNNoteRecord* record) {
  if (LNSTATUS status = connection_.BeforeNewNote()) return status;
  LNReadScope read(from);
  if (read.status()) return read.status();
  // Both source statements stay on their rows until the rows bound from
  // them are inserted: SQLite copies the bytes into the new record.
  LNStatement items(from, kReadItems, LNNotesTable::kItemsSql);
  std::string_view stored;
  std::string form;
  if (LNSTATUS status = LNNotesTable::StepToCheckedItems(items, sourceId, &stored, &form))
    return status;
  LNStatement attachments(from, kReadAttachments, LNNotesTable::kAttachmentsSql);
  if (attachments.status()) return attachments.status();
  attachments.BindInt64(1, sourceId);
  bool attachment = false;
  if (LNSTATUS status = attachments.Step(&attachment)) return status;

  // The note row's bound as Write makes it; each attachment's is added
  // before its row, once its size is known.
  const LNGrowth growth{static_cast<std::int64_t>(stored.size() + 2 * form.size()) + 256, 2};
  if (LNSTATUS status = connection_.BeginWrite(!attachment, &growth)) return status;
  const NOTEID given = record->id;
  LNSTATUS status = InsertNoteRow(record, form, stored);
  while (status == LNNOERROR && attachment) {
    const std::string_view name = attachments.ColumnBytes(0);
    const std::string_view data = attachments.ColumnBytes(1);
    connection_.WillGrow({static_cast<std::int64_t>(name.size() + data.size()) + 128, 2});
    status = InsertAttachmentRow(record->id, name, data);
    if (status == LNNOERROR) status = attachments.Step(&attachment);
  }
  return WriteEnded(status, given, record, false);
}

LNSTATUS LNNoteWriter::InsertNoteRow(LNNoteRecord* record, const std::string& form,
                                     std::string_view items) {
  const std::string created = lncodec::EncodeDatetime(record->created);
  const std::string_view unid(reinterpret_cast<const char*>(record->unid.data()),
                              record->unid.size());
  LNStatement st(connection_, kInsertNote,
                 "INSERT INTO note(id, unid, form, created, items) VALUES(?1, ?2, ?3, ?4, ?5)");
  if (st.status()) return st.status();
  record->id == 0 ? st.BindNull(1) : st.BindInt64(1, record->id);
  st.BindBlob(2, unid);
  form.empty() ? st.BindNull(3) : st.BindText(3, form);
  st.BindBlob(4, created);
  st.BindBlob(5, items);
  if (LNSTATUS status = st.Run()) return status;
  record->id = st.InsertedRowId();
  return LNNOERROR;
}

LNSTATUS LNNoteWriter::InsertAttachmentRow(NOTEID note, std::string_view name,
                                           std::string_view data) {
  LNStatement st(connection_, kInsertAttachment,
                 "INSERT INTO attachment(note, name, data) VALUES(?1, ?2, ?3)");
  if (st.status()) return st.status();
  st.BindInt64(1, note);
  st.BindText(2, name);
  st.BindBlob(3, data);
  return st.Run();
}

LNSTATUS LNNoteWriter::WriteRows(LNNoteRecord* record, const LNNoteContent& content, bool update) {
  const std::string* stored = content.StoredItems();
  const std::string encoded = stored ? std::string() : lncodec::EncodeItems(content.Items());
  const std::string_view items = stored ? std::string_view(*stored) : encoded;
  const std::string form = stored ? content.StoredForm() : LNFormOf(content.Items());
  if (update) {
    const std::string created = lncodec::EncodeDatetime(record->created);
    {
      LNStatement st(connection_, kUpdateNote,
                     "UPDATE note SET form=?2, created=?3, items=?4 WHERE id=?1");
      if (st.status()) return st.status();
      st.BindInt64(1, record->id);
      form.empty() ? st.BindNull(2) : st.BindText(2, form);
      st.BindBlob(3, created);
      st.BindBlob(4, items);
      if (LNSTATUS status = st.Run()) return status;
    }
    LNStatement st(connection_, kDeleteAttachments, "DELETE FROM attachment WHERE note=?1");
    if (st.status()) return st.status();
    st.BindInt64(1, record->id);
    if (LNSTATUS status = st.Run()) return status;
  } else if (LNSTATUS status = InsertNoteRow(record, form, items)) {
    return status;
  }
  for (const auto& attachment : content.attachments) {
    if (LNSTATUS status = InsertAttachmentRow(record->id, attachment.name, attachment.data))
      return status;
  }
  return LNNOERROR;
}

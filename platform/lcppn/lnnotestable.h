// LNNotesTable: reading the note and attachment tables of one file: counts,
// ids (all, or by form for a view), a note's record, summaries, content and
// stored size. The statements that read a note's items and attachments are
// shared with a copy (LNNoteWriter::CopyFrom): one text each.
//
// Thread: the thread holding the lock of the database body that owns the
// storage (REQUIRES(LNDatabaseBody::mutex)), or the one creating it.
#pragma once

#include "platform/lcppn/lnnotecontent.h"
#include "platform/lcppn/lntypes.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class LNConnection;
class LNKnownNotes;
class LNStatement;

class LNNotesTable {
 public:
  LNNotesTable(LNConnection& connection, LNKnownNotes& known)
      : connection_(connection), known_(known) {}

  LNSTATUS Count(std::int64_t* count);
  LNSTATUS ReadIds(std::vector<NOTEID>* ids);
  LNSTATUS ReadIdsByForms(const std::vector<std::string>& forms, std::vector<NOTEID>* ids);
  LNSTATUS ReadRecord(NOTEID id, LNNoteRecord* record);
  // Every note's summary, by id; the contents stay unread.
  LNSTATUS ReadSummaries(std::vector<LNNoteSummary>* summaries);
  LNSTATUS ReadContent(NOTEID id, LNNoteContent* content);
  // What a note's items and attachments take as stored, from the row headers.
  LNSTATUS ReadStoredBytes(NOTEID id, std::int64_t* bytes);

  // A note's stored items, and its attachments in order (?1: the note).
  static const char* const kItemsSql;
  static const char* const kAttachmentsSql;
  // Steps `items` (kItemsSql) to note `id` and checks what it stores;
  // `stored` stays valid while the statement stays on its row.
  static LNSTATUS StepToCheckedItems(LNStatement& items, NOTEID id, std::string_view* stored,
                                     std::string* form);

 private:
  LNConnection& connection_;
  LNKnownNotes& known_;
};

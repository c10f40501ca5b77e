// LNNoteWriter: writing the note and attachment tables of one file: a note
// saved (inserted or replaced) or copied from another file's row.
//
// Thread: the thread holding the lock of the database body that owns the
// storage (REQUIRES(LNDatabaseBody::mutex)), or the one creating it. A copy
// also reads `from`, the connection of another file, which the caller holds
// the lock of (the source's body mutex) for the call.
#pragma once

#include "platform/lcppn/lnnotecontent.h"
#include "platform/lcppn/lntypes.h"

#include <string>
#include <string_view>

class LNConnection;
class LNKnownNotes;

class LNNoteWriter {
 public:
  LNNoteWriter(LNConnection& connection, LNKnownNotes& known)
      : connection_(connection), known_(known) {}

  // Inserts (record->id 0: a new id is assigned and stored back; else that
  // id is used) or, with `update`, replaces the note of record->id.
  LNSTATUS Write(LNNoteRecord* record, const LNNoteContent& content, bool update);
  // Inserts a note (as Write does) holding the items and attachments that
  // note `sourceId` stores in the file of `from`: each row's bytes are bound
  // from the source's row while it is read, so they are copied by SQLite
  // alone. The items are checked as a read checks them.
  LNSTATUS CopyFrom(LNConnection& from, NOTEID sourceId, LNNoteRecord* record);

 private:
  LNSTATUS WriteRows(LNNoteRecord* record, const LNNoteContent& content, bool update);
  LNSTATUS InsertNoteRow(LNNoteRecord* record, const std::string& form, std::string_view items);
  LNSTATUS InsertAttachmentRow(NOTEID note, std::string_view name, std::string_view data);
  // After a note's write: its id taken, or the record as given when it failed.
  LNSTATUS WriteEnded(LNSTATUS status, NOTEID given, LNNoteRecord* record, bool update);

  LNConnection& connection_;
  LNKnownNotes& known_;
};

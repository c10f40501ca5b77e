/*
 * Copies the note's record, then either shares an open note's content or loads a new one from
 * storage; `content` is set only on success.
 */
#include "platform/lcppn/lnnotesource.h"

LNSTATUS LNReadNoteSource(const LNNoteBody& note, LNNoteRecord* record,
                          std::shared_ptr<LNNoteContent>* content) {
  *record = note.record;
  if (note.open) {
    *content = note.content;
    return LNNOERROR;
  }
  // Id 0 marks a note never saved, so there is nothing to read.
  if (note.record.id == 0) return LNERR_NOTE_NOT_FOUND;
  LNOpenDatabase db(note.db);
  if (db.status()) return db.status();
  auto read = std::make_shared<LNNoteContent>();
  if (LNSTATUS status = db.storage().ReadNoteContent(note.record.id, read.get())) return status;
  *content = std::move(read);
  return LNNOERROR;
}

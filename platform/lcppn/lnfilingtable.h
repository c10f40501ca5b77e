// LNFilingTable: the filing table of one file (folder entries in filing
// order). Filings of a held write wait in a queue (lnfilingqueue.h) until a
// few dozen go in one statement, or until something must see them: the
// commit (the connection's before-commit hook), a read of the filings, a
// reading of the file's size (Flush).
//
// Thread: the thread holding the lock of the database body that owns the
// storage (REQUIRES(LNDatabaseBody::mutex)), or the one creating it.
#pragma once

#include "platform/lcppn/lnfilingqueue.h"
#include "platform/lcppn/lntypes.h"

#include <cstdint>
#include <string>
#include <vector>

class LNConnection;
class LNKnownNotes;

class LNFilingTable {
 public:
  LNFilingTable(LNConnection& connection, LNKnownNotes& known);

  // Files a note into a folder; filing it again changes nothing.
  LNSTATUS Add(std::int64_t folderId, NOTEID noteId);
  LNSTATUS ReadFolderEntries(std::int64_t folderId, std::vector<NOTEID>* ids);
  // Names of the folders holding the note, in folder creation order.
  LNSTATUS ReadFolderNamesOfNote(NOTEID noteId, std::vector<std::string>* names);
  // Writes the queued filings (see LNFilingQueue::Flush).
  LNSTATUS Flush() { return queue_.Flush(); }

 private:
  LNConnection& connection_;
  LNKnownNotes& known_;
  LNFilingQueue queue_;  // filings of the held transaction not yet written
};

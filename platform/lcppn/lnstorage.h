// LNStorage: our schema on one connection. Tables:
//   meta(key, value)                     the title
//   acl(id, name, level)                 entries in insertion order
//   design(id, name UNIQUE, flags, forms) views and folders in creation order
//   note(id, unid, form, created, items) documents; id = note id (save order)
//   attachment(id, note, name, data)     a note's attachments in order
//   filing(seq, folder, note)            folder entries in filing order
// A note's items and its creation date-time are blobs of lncodec's encoding;
// `form` repeats the Form item so that views select by index.
//
// Thread: one at a time: the thread holding the lock of the database body that
// owns the storage (REQUIRES(LNDatabaseBody::mutex)), or the one that made it
// until it is handed to a body.
#pragma once

#include "platform/lcppn/lnconnection.h"
#include "platform/lcppn/lndatetime.h"
#include "platform/lcppn/lnfilingqueue.h"
#include "platform/lcppn/lntypes.h"
#include "platform/lcppn/lnunid.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct LNDesignRecord {
  std::int64_t id = 0;
  LNViewDesign design;
};

struct LNNoteRecord {
  NOTEID id = 0;
  LNUnid unid{};
  LNDatetime created;
};

// A note's items and attachments. Items read from a file stay in their
// stored encoding (checked when read) until first asked for: a copy writes
// them as stored and never decodes them. Shared contents may be read from
// several threads; the decoding happens once.
class LNNoteContent {
 public:
  LNNoteContent() = default;
  LNNoteContent(const LNNoteContent& other);
  LNNoteContent& operator=(const LNNoteContent&) = delete;

  // The stored encoding of checked items and the Form value they hold; on a
  // content whose items were never asked for.
  void SetStoredItems(std::string stored, std::string form);
  const std::vector<LNItem>& Items() const;
  // The items to change: the stored encoding no longer applies.
  std::vector<LNItem>& EditItems();
  // The items' encoding as read while they are unchanged, else null.
  const std::string* StoredItems() const { return storedItems_ ? &*storedItems_ : nullptr; }
  const std::string& StoredForm() const { return storedForm_; }

  std::vector<LNAttachment> attachments;

 private:
  std::optional<std::string> storedItems_;
  std::string storedForm_;
  mutable std::once_flag decoded_;
  mutable std::vector<LNItem> items_;
};

class LNStorage {
 public:
  // `recover`: see LNConnection::OpenExisting.
  static LNSTATUS Open(const std::string& path, bool recover, std::unique_ptr<LNStorage>* out);
  // A new database at `path`, filled by `fill` (unless null) before it is
  // linked into place: no file, or one `fill` completed, is ever there.
  static LNSTATUS Create(const std::string& path, const std::function<LNSTATUS(LNStorage&)>& fill,
                         std::unique_ptr<LNStorage>* out);

  // The connection's before-commit hook points here.
  LNStorage(const LNStorage&) = delete;
  LNStorage& operator=(const LNStorage&) = delete;

  LNSTATUS Close() { return connection_->Close(); }
  const LNFileIdentity& identity() const { return connection_->identity(); }
  LNSTATUS BeginBatch() { return connection_->BeginBatch(); }
  LNSTATUS CommitBatch() { return connection_->CommitBatch(); }
  LNSTATUS RollbackBatch() { return connection_->RollbackBatch(); }
  LNSTATUS SetBulkRead(bool on, const LNBulkLimits& limits) { return connection_->SetBulkRead(on, limits); }
  LNSTATUS SetBulkWrite(bool on, const LNBulkLimits& limits) { return connection_->SetBulkWrite(on, limits); }
  LNSTATUS CommitPoint() { return connection_->CommitPoint(); }
  LNSTATUS FileBytes(std::int64_t* bytes);
  LNSTATUS FileBytesBelow(std::int64_t limit, bool* below);
  std::uint64_t RollbackCount() const { return connection_->generation(); }

  LNSTATUS ReadTitle(std::string* title);
  LNSTATUS WriteTitle(const std::string& title);
  LNSTATUS ReadAcl(std::vector<LNAclEntry>* acl);
  // Sets the level of an entry of the same name (any case) or appends one.
  LNSTATUS WriteAclEntry(const LNAclEntry& entry);

  LNSTATUS ReadDesigns(std::vector<LNDesignRecord>* designs);
  // By exact name first, else by name without regard to case (the first in
  // creation order). Served from a cache kept in step with this storage's
  // own changes and reloaded when another connection has committed.
  LNSTATUS FindDesign(const std::string& name, LNDesignRecord* found);
  LNSTATUS InsertDesign(const LNViewDesign& design, std::int64_t* id);
  LNSTATUS UpdateDesign(std::int64_t id, const LNViewDesign& design);

  LNSTATUS CountNotes(std::int64_t* count);
  LNSTATUS ReadNoteIds(std::vector<NOTEID>* ids);
  LNSTATUS ReadNoteIdsByForms(const std::vector<std::string>& forms, std::vector<NOTEID>* ids);
  LNSTATUS ReadNote(NOTEID id, LNNoteRecord* record);
  // Every note's summary, by id; the contents stay unread.
  LNSTATUS ReadNoteSummaries(std::vector<LNNoteSummary>* summaries);
  LNSTATUS ReadNoteContent(NOTEID id, LNNoteContent* content);
  // Inserts (record->id 0: a new id is assigned and stored back; else that
  // id is used) or, with `update`, replaces the note of record->id.
  LNSTATUS WriteNote(LNNoteRecord* record, const LNNoteContent& content, bool update);
  // Inserts a note (as WriteNote does) holding the items and attachments that
  // note `sourceId` of `source`, the storage of another file, stores: each
  // row's bytes are bound from the source's row while it is read, so they are
  // copied by SQLite alone. The items are checked as ReadNoteContent does.
  LNSTATUS CopyNoteFrom(LNStorage& source, NOTEID sourceId, LNNoteRecord* record);
  // What a note's items and attachments take as stored, from the row headers.
  LNSTATUS ReadNoteStoredBytes(NOTEID id, std::int64_t* bytes);

  // Files a note into a folder; filing it again changes nothing.
  LNSTATUS AddFiling(std::int64_t folderId, NOTEID noteId);
  LNSTATUS ReadFolderEntries(std::int64_t folderId, std::vector<NOTEID>* ids);
  // Names of the folders holding the note, in folder creation order.
  LNSTATUS ReadFolderNamesOfNote(NOTEID noteId, std::vector<std::string>* names);

 private:
  explicit LNStorage(std::unique_ptr<LNConnection> connection);
  LNSTATUS VerifySchema();
  LNSTATUS LoadDesigns(std::vector<LNDesignRecord>* designs);
  LNSTATUS FreshDesignCache();
  void CacheDesign(const LNDesignRecord& record);
  LNSTATUS NoteExists(NOTEID id, bool* exists);
  // A note this connection inserted (nothing in this layer deletes a note),
  // or read last while that transaction is still open: it exists without
  // asking the file again.
  bool KnownToExist(NOTEID id);
  void RememberExisting(NOTEID id);
  void NoteInserted(NOTEID id);
  // Keeps the inserts of a committed transaction, forgets those rolled back.
  void SettleInserted();
  LNSTATUS ReadNoteContentRows(NOTEID id, LNNoteContent* content);
  LNSTATUS WriteNoteRows(LNNoteRecord* record, const LNNoteContent& content, bool update);
  LNSTATUS InsertNoteRow(LNNoteRecord* record, const std::string& form, std::string_view items);
  LNSTATUS InsertAttachmentRow(NOTEID note, std::string_view name, std::string_view data);
  // After a note's write: its id taken, or the record as given when it failed.
  LNSTATUS NoteWriteEnded(LNSTATUS status, NOTEID given, LNNoteRecord* record, bool update);

  std::unique_ptr<LNConnection> connection_;
  LNFilingQueue filings_;  // filings of the held transaction not yet written
  NOTEID lastKnown_ = 0;
  std::uint64_t lastKnownIn_ = 0;  // the transaction serial then
  struct InsertedNotes {
    std::vector<NOTEID> committed;  // ascending
    std::vector<NOTEID> pending;    // in the transaction of serial `pendingIn`
    std::uint64_t pendingIn = 0;
  } inserted_;

  struct DesignCache {
    bool valid = false;
    std::int64_t dataVersion = 0;
    std::uint64_t generation = 0;
    std::vector<LNDesignRecord> records;             // creation order
    std::unordered_map<std::string, std::size_t> byName;    // first of each exact name
    std::unordered_map<std::string, std::size_t> byFolded;  // first of each folded name
  };
  DesignCache designs_;
};

// The value of the Form item that views select by: text, or the first entry
// of a text list; empty when there is none.
std::string LNFormOf(const std::vector<LNItem>& items);

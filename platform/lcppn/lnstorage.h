// LNStorage: our schema (lnschema.h) on one connection, a table at a time:
//   lnmetatable.h    the title
//   lnacltable.h     the ACL
//   lndesigntable.h  views and folders, with a cache for lookups by name
//   lnnotestable.h   reading notes and attachments
//   lnnotewriter.h   saving and copying notes
//   lnfilingtable.h  folder entries, queued in a held write
//   lnknownnotes.h   which notes exist without asking the file
// Opens and creates the file, owns the connection and the tables, and says
// what each call goes to; the file's size counts filings still queued.
//
// Thread: one at a time: the thread holding the lock of the database body that
// owns the storage (REQUIRES(LNDatabaseBody::mutex)), or the one that made it
// until it is handed to a body.
#pragma once

#include "platform/lcppn/lnacltable.h"
#include "platform/lcppn/lnconnection.h"
#include "platform/lcppn/lndesigntable.h"
#include "platform/lcppn/lnfilingtable.h"
#include "platform/lcppn/lnknownnotes.h"
#include "platform/lcppn/lnmetatable.h"
#include "platform/lcppn/lnnotecontent.h"
#include "platform/lcppn/lnnotestable.h"
#include "platform/lcppn/lnnotewriter.h"
#include "platform/lcppn/lntypes.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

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
  LNSTATUS SetBulkRead(bool on, const LNBulkLimits& limits) {
    return connection_->SetBulkRead(on, limits);
  }
  LNSTATUS SetBulkWrite(bool on, const LNBulkLimits& limits) {
    return connection_->SetBulkWrite(on, limits);
  }
  LNSTATUS CommitPoint() { return connection_->CommitPoint(); }
  LNSTATUS FileBytes(std::int64_t* bytes);
  LNSTATUS FileBytesBelow(std::int64_t limit, bool* below);
  std::uint64_t RollbackCount() const { return connection_->generation(); }

  LNSTATUS ReadTitle(std::string* title) { return meta_.ReadTitle(title); }
  LNSTATUS WriteTitle(const std::string& title) { return meta_.WriteTitle(title); }
  LNSTATUS ReadAcl(std::vector<LNAclEntry>* acl) { return acl_.Read(acl); }
  // Sets the level of an entry of the same name (any case) or appends one.
  LNSTATUS WriteAclEntry(const LNAclEntry& entry) { return acl_.WriteEntry(entry); }

  LNSTATUS ReadDesigns(std::vector<LNDesignRecord>* designs) { return designs_.Read(designs); }
  // By exact name first, else by name without regard to case (the first in
  // creation order). Served from a cache kept in step with this storage's
  // own changes and reloaded when another connection has committed.
  LNSTATUS FindDesign(const std::string& name, LNDesignRecord* found) {
    return designs_.Find(name, found);
  }
  LNSTATUS InsertDesign(const LNViewDesign& design, std::int64_t* id) {
    return designs_.Insert(design, id);
  }
  LNSTATUS UpdateDesign(std::int64_t id, const LNViewDesign& design) {
    return designs_.Update(id, design);
  }

  LNSTATUS CountNotes(std::int64_t* count) { return notes_.Count(count); }
  LNSTATUS ReadNoteIds(std::vector<NOTEID>* ids) { return notes_.ReadIds(ids); }
  LNSTATUS ReadNoteIdsByForms(const std::vector<std::string>& forms, std::vector<NOTEID>* ids) {
    return notes_.ReadIdsByForms(forms, ids);
  }
  LNSTATUS ReadNote(NOTEID id, LNNoteRecord* record) { return notes_.ReadRecord(id, record); }
  // Every note's summary, by id; the contents stay unread.
  LNSTATUS ReadNoteSummaries(std::vector<LNNoteSummary>* summaries) {
    return notes_.ReadSummaries(summaries);
  }
  LNSTATUS ReadNoteContent(NOTEID id, LNNoteContent* content) {
    return notes_.ReadContent(id, content);
  }
  // Inserts (record->id 0: a new id is assigned and stored back; else that
  // id is used) or, with `update`, replaces the note of record->id.
  LNSTATUS WriteNote(LNNoteRecord* record, const LNNoteContent& content, bool update) {
    return writer_.Write(record, content, update);
  }
  // Inserts a note (as WriteNote does) holding the items and attachments that
  // note `sourceId` of `source`, the storage of another file, stores: each
  // row's bytes are bound from the source's row while it is read, so they are
  // copied by SQLite alone. The items are checked as ReadNoteContent does.
  LNSTATUS CopyNoteFrom(LNStorage& source, NOTEID sourceId, LNNoteRecord* record) {
    return writer_.CopyFrom(*source.connection_, sourceId, record);
  }
  // What a note's items and attachments take as stored, from the row headers.
  LNSTATUS ReadNoteStoredBytes(NOTEID id, std::int64_t* bytes) {
    return notes_.ReadStoredBytes(id, bytes);
  }

  // Files a note into a folder; filing it again changes nothing.
  LNSTATUS AddFiling(std::int64_t folderId, NOTEID noteId) {
    return filings_.Add(folderId, noteId);
  }
  LNSTATUS ReadFolderEntries(std::int64_t folderId, std::vector<NOTEID>* ids) {
    return filings_.ReadFolderEntries(folderId, ids);
  }
  // Names of the folders holding the note, in folder creation order.
  LNSTATUS ReadFolderNamesOfNote(NOTEID noteId, std::vector<std::string>* names) {
    return filings_.ReadFolderNamesOfNote(noteId, names);
  }

 private:
  explicit LNStorage(std::unique_ptr<LNConnection> connection);
  // Hands the connection on; this storage is not used again.
  std::unique_ptr<LNConnection> Release();

  std::unique_ptr<LNConnection> connection_;  // first: the tables below hold it
  LNKnownNotes known_{*connection_};
  LNMetaTable meta_{*connection_};
  LNAclTable acl_{*connection_};
  LNDesignTable designs_{*connection_};
  LNNotesTable notes_{*connection_, known_};
  LNNoteWriter writer_{*connection_, known_};
  LNFilingTable filings_{*connection_, known_};
};

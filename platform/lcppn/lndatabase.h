// LNDatabase: a shared handle on one database file. A database is one SQLite
// file of ours, recognised by its application id and schema version; a
// missing, empty, foreign or damaged file fails to open with a status and is
// never modified. Opening and reading never write to the file.
//
// Thread: any attached thread. Every operation takes the database's lock
// (LNDatabaseBody::mutex) itself, so copies of a handle may be used on several
// threads at once; one handle object is used by one thread at a time.
#pragma once

#include "lnviewfolder.h"
#include "platform/lcppn/lntypes.h"

#include <memory>
#include <vector>

struct LNDatabaseBody;

enum : LNINT {
  // Open for writing at once and roll back what a writer left mid-write (a
  // journal beside the file). Without it a database with such a journal
  // fails to open (LNERR_JOURNAL_PENDING) and is left as it is.
  LNDBOPEN_RECOVER = 0x0001,
};

class LNDatabase {
 public:
  LNDatabase();
  ~LNDatabase();
  LNDatabase(const LNDatabase&);
  LNDatabase& operator=(const LNDatabase&);
  LNDatabase(LNDatabase&&) noexcept;
  LNDatabase& operator=(LNDatabase&&) noexcept;

  bool IsNull() const;
  bool IsOpen() const;
  LNSTATUS Open(LNINT flags = 0);
  // Makes everything written durable and closes the file.
  LNSTATUS Close();
  LNString GetTitle() const;
  LNString GetFilePath() const;

  LNSTATUS GetFolders(LNViewFolderArray* folders, LNINT flags = 0) const;
  LNSTATUS GetViews(LNViewFolderArray* views, LNINT flags = 0) const;
  LNSTATUS GetViewFolder(const LNString& name, LNViewFolder* viewFolder) const;
  // A new folder named `name` (design as defaults); Save on it writes it.
  LNSTATUS CreateFolder(const LNString& name, LNViewFolder* folder);
  // A copy of the design of `source` (a view or folder of any database) in
  // this database, under its name: its kind, columns, forms, calendar, style
  // and refresh flag. Save on it writes it.
  LNSTATUS CopyViewFolder(const LNViewFolder& source, LNViewFolder* copy);
  // A copy of `source` (a document of any database) in this database, with
  // every item, attachment and the creation date-time, and an identity of
  // its own. The copy is written by Save.
  LNSTATUS CreateDocument(const LNDocument& source, LNDocument* copy);

  // --- Beyond what the system calls: for tools and tests that make databases.
  LNSTATUS SetTitle(const LNString& title);
  LNSTATUS GetAcl(std::vector<LNAclEntry>* acl) const;
  LNSTATUS AddAclEntry(const LNAclEntry& entry);
  // Creates and saves a view or folder with every flag.
  LNSTATUS CreateViewFolder(const LNViewDesign& design, LNViewFolder* viewFolder);
  // A new, empty document (creation date-time: now, local clock, zone 0).
  LNSTATUS CreateDocument(LNDocument* doc);
  // CreateDocument(source, copy) and Save in one: `copy` comes back saved and
  // closed. A source that is not open, of another file, is read as it is
  // written, its stored bytes never held here. With LNCopyUnid::Source a
  // copy into another file keeps the source's universal ID (the caller sees
  // that a file holds a document once); a copy within one file always gets
  // its own.
  LNSTATUS CopyDocument(const LNDocument& source, LNDocument* copy,
                        LNCopyUnid unid = LNCopyUnid::New);
  LNSTATUS GetDocumentCount(LNINT64* count) const;
  LNSTATUS GetNoteIDs(std::vector<NOTEID>* ids) const;
  // Every document's id, creation time and stored bytes, by id, without
  // reading a document's content.
  LNSTATUS GetNoteSummaries(std::vector<LNNoteSummary>* summaries) const;
  LNSTATUS GetDocument(NOTEID id, LNDocument* doc) const;
  // Names of the folders a document is filed in, in folder creation order.
  LNSTATUS GetFoldersOfDocument(NOTEID id, std::vector<LNString>* names) const;
  // Files a saved document into a folder by name.
  LNSTATUS FolderAddDocument(const LNString& folderName, NOTEID id);
  // Groups many writes into one transaction (fast bulk loads); each write
  // inside stays whole on its own: a failed one rolls back alone.
  LNSTATUS BeginBatch();
  LNSTATUS CommitBatch();
  // Drops everything written since BeginBatch.
  LNSTATUS RollbackBatch();

  // --- For a long copy such as a split.
  // Write: the file is locked for this handle alone until Close, and writes
  // are grouped into transactions of up to `limits.notes` new notes or
  // `limits.interval`; a transaction ends only before a new note is saved,
  // so a note's save and its filings until then are committed together, and
  // a failed save or filing rolls back alone. Read: the reads share one
  // snapshot, renewed after `limits.notes` reads or `limits.interval`.
  // Off commits what is pending and lets the snapshot go.
  LNSTATUS SetBulkMode(LNBulkMode mode, const LNBulkLimits& limits = {});
  // A commit point: pending writes are committed, a held snapshot let go.
  LNSTATUS CommitPending();
  // Bytes the file holds once what is pending is written (page count × page
  // size of the open file); equals the size on disk when nothing is pending.
  LNSTATUS GetFileSize(LNINT64* bytes) const;
  // Whether GetFileSize would give less than `limit`, answered without
  // reading the file's size where what was written since cannot matter.
  LNSTATUS IsFileSizeBelow(LNINT64 limit, bool* below) const;
  // How often pending writes of this handle were rolled back wholesale (a
  // failed commit, a full disk, RollbackBatch). A copy that sees it change
  // knows that what it wrote since its last commit point is gone.
  LNSTATUS GetRollbackCount(LNINT64* count) const;

 private:
  friend class LNNotesSession;
  friend class LNNote;
  friend class LNViewFolder;
  explicit LNDatabase(std::shared_ptr<LNDatabaseBody> body);
  LNSTATUS CommitBatchOrRollback(bool commit);
  std::shared_ptr<LNDatabaseBody> body_;
};

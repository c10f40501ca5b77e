/*
 * Gives callers a database handle whose operations run on a body shared by all copies of that
 * handle. A typical call checks the handle, then its output pointer, then makes an LNOpenDatabase
 * on the body and hands the work to the storage; failures go through LNResult. The body has a
 * storage only between Open and Close, and the other calls that need it report an error outside
 * that span. Folders and views are stored as soon as they are created, while a created document
 * stays in memory until it is saved. Copying a document between databases takes both bodies'
 * mutexes together.
 */
#include "platform/lcppn/lndatabase.h"

#include "platform/lcppn/lnbody.h"
#include "platform/lcppn/lnnotesource.h"
#include "platform/lcppn/lnresult.h"

#include <chrono>
#include <ctime>
#include <mutex>

namespace {

// Fills the body only after every step that can fail: if the storage opens but its title cannot be
// read, the local `storage` is dropped and the body stays closed with its old title. A body
// already open is left as it is, so a second Open with `recover` set succeeds without recovering
// anything.
LNSTATUS OpenBody(LNDatabaseBody& body, bool recover) {
  std::lock_guard lock(body.mutex);
  if (body.storage) return LNNOERROR;
  std::unique_ptr<LNStorage> storage;
  if (LNSTATUS status = LNStorage::Open(body.path, recover, &storage)) return status;
  std::string title;
  if (LNSTATUS status = storage->ReadTitle(&title)) return status;
  body.title = std::move(title);
  // Must precede the move below, which leaves `storage` empty.
  body.identity = storage->identity();
  body.storage = std::move(storage);
  return LNNOERROR;
}

// The storage is dropped even when its Close fails, so the error is reported once: a second call
// finds no storage and returns LNNOERROR. Closing a body that was never opened succeeds too.
LNSTATUS CloseBody(LNDatabaseBody& body) {
  std::lock_guard lock(body.mutex);
  if (!body.storage) return LNNOERROR;
  const LNSTATUS status = body.storage->Close();
  body.storage.reset();
  return status;
}

// The record is a snapshot: later changes to the design in the file do not reach a view folder
// already handed out.
std::shared_ptr<LNViewFolderBody> MakeViewFolderBody(const std::shared_ptr<LNDatabaseBody>& db,
                                                     LNDesignRecord record) {
  auto body = std::make_shared<LNViewFolderBody>();
  body->db = db;
  body->record = std::move(record);
  return body;
}

LNDatetime LocalNow() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);  // fails only for a year past int's range, not now
  // Evaluated left to right and cut, not rounded: 5.678 s past the minute gives 678 ms, then 67
  // hundredths, so the value stays within 0 to 99.
  const auto hundredths =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000 / 10;
  LNDatetime value;
  // std::tm counts months from 0 and years from 1900: March 2025 arrives as 2 and 125 and is
  // stored as 3 and 2025.
  value.SetDate(local.tm_mon + 1, local.tm_mday, local.tm_year + 1900);
  value.SetTime(local.tm_hour, local.tm_min, local.tm_sec, static_cast<LNINT>(hundredths));
  value.SetTimeZone(0);
  return value;
}

}  // namespace

LNDatabase::LNDatabase() = default;
LNDatabase::~LNDatabase() = default;
// A copy shares the body, so closing the database through one handle closes it for the others. A
// moved-from handle is null.
LNDatabase::LNDatabase(const LNDatabase&) = default;
LNDatabase& LNDatabase::operator=(const LNDatabase&) = default;
LNDatabase::LNDatabase(LNDatabase&&) noexcept = default;
LNDatabase& LNDatabase::operator=(LNDatabase&&) noexcept = default;
LNDatabase::LNDatabase(std::shared_ptr<LNDatabaseBody> body) : body_(std::move(body)) {}

bool LNDatabase::IsNull() const { return !body_; }

// A null handle counts as not open and reports no error. The answer holds only for the moment the
// mutex is held; another thread may open or close the body right after.
bool LNDatabase::IsOpen() const {
  if (!body_) return false;
  std::lock_guard lock(body_->mutex);
  return body_->storage != nullptr;
}

// Only the LNDBOPEN_RECOVER bit of `flags` has an effect here.
LNSTATUS LNDatabase::Open(LNINT flags) {
  if (LNSTATUS status = LNCheckHandle(body_.get())) return LNResult(status);
  return LNResult(OpenBody(*body_, (flags & LNDBOPEN_RECOVER) != 0));
}

LNSTATUS LNDatabase::Close() {
  if (LNSTATUS status = LNCheckHandle(body_.get())) return LNResult(status);
  return LNResult(CloseBody(*body_));
}

// Answers from the title cached in the body, which OpenBody and SetTitle keep, so the file is not
// read. The database must still be open.
LNString LNDatabase::GetTitle() const {
  LNSTATUS status = LNCheckHandle(body_.get());
  if (status == LNNOERROR) {
    LNOpenDatabase db(body_);
    if (db.status() == LNNOERROR) return LNString(db.body().title);
    status = db.status();
  }
  // The return type has no room for a status, so a failure yields an empty string and is passed to
  // LNResult only.
  LNResult(status);
  return {};
}

// Works on a closed database as well: the path belongs to the body, not to the storage.
LNString LNDatabase::GetFilePath() const {
  if (LNSTATUS status = LNCheckHandle(body_.get())) {
    LNResult(status);
    return {};
  }
  return LNString(body_->path);
}

// Filters what GetViews returns, so both share one reading of the designs. On failure `folders`
// keeps its former content.
LNSTATUS LNDatabase::GetFolders(LNViewFolderArray* folders, LNINT flags) const {
  if (LNSTATUS status = LNCheckHandle(body_.get())) return LNResult(status);
  if (folders == nullptr) return LNResult(LNERR_BAD_ARGUMENT);
  LNViewFolderArray all;
  // Returned as it is, since GetViews has already passed it through LNResult.
  if (LNSTATUS status = GetViews(&all, flags)) return status;
  auto items = std::make_shared<std::vector<LNViewFolder>>();
  for (const LNViewFolder& element : *all.items_) {
    if (element.body_->record.design.folder) items->push_back(element);
  }
  folders->items_ = std::move(items);
  return LNNOERROR;
}

// Returns folders along with views; the design's `folder` field tells them apart. Each call builds
// new bodies from a fresh reading of the designs.
LNSTATUS LNDatabase::GetViews(LNViewFolderArray* views, LNINT /*flags*/) const {
  if (LNSTATUS status = LNCheckHandle(body_.get())) return LNResult(status);
  if (views == nullptr) return LNResult(LNERR_BAD_ARGUMENT);
  LNOpenDatabase db(body_);
  if (db.status()) return LNResult(db.status());
  std::vector<LNDesignRecord> designs;
  if (LNSTATUS status = db.storage().ReadDesigns(&designs)) return LNResult(status);
  // Built aside and installed at the end, so a failed read leaves `views` untouched.
  auto items = std::make_shared<std::vector<LNViewFolder>>();
  for (auto& record : designs) items->push_back(LNViewFolder(MakeViewFolderBody(body_, std::move(record))));
  views->items_ = std::move(items);
  return LNNOERROR;
}

// Finds views and folders alike; a caller that needs a folder must check the design, as
// FolderAddDocument does.
LNSTATUS LNDatabase::GetViewFolder(const LNString& name, LNViewFolder* viewFolder) const {
  if (LNSTATUS status = LNCheckHandle(body_.get())) return LNResult(status);
  if (viewFolder == nullptr) return LNResult(LNERR_BAD_ARGUMENT);
  LNOpenDatabase db(body_);
  if (db.status()) return LNResult(db.status());
  LNDesignRecord record;
  if (LNSTATUS status = db.storage().FindDesign(name.str(), &record)) return LNResult(status);
  *viewFolder = LNViewFolder(MakeViewFolderBody(body_, std::move(record)));
  return LNNOERROR;
}

// Name and handle checks are left to CreateViewFolder, which refuses an empty name.
LNSTATUS LNDatabase::CreateFolder(const LNString& name, LNViewFolder* folder) {
  LNViewDesign design;
  design.name = name.str();
  design.folder = true;
  return CreateViewFolder(design, folder);
}

// Passes on the design alone: documents filed in the source folder are not filed in the copy.
LNSTATUS LNDatabase::CopyViewFolder(const LNViewFolder& source, LNViewFolder* copy) {
  if (source.IsNull()) return LNResult(LNERR_NULL_OBJECT);
  return CreateViewFolder(source.GetDesign(), copy);
}

// Stores the design at once and sets `viewFolder` only after the insert succeeded. Zero columns
// are accepted, a negative number is not.
LNSTATUS LNDatabase::CreateViewFolder(const LNViewDesign& design, LNViewFolder* viewFolder) {
  if (LNSTATUS status = LNCheckHandle(body_.get())) return LNResult(status);
  if (viewFolder == nullptr || design.name.empty() || design.columns < 0) return LNResult(LNERR_BAD_ARGUMENT);
  LNOpenDatabase db(body_);
  if (db.status()) return LNResult(db.status());
  // The 0 is a placeholder; InsertDesign receives the address of `id` to fill in.
  LNDesignRecord record{0, design};
  if (LNSTATUS status = db.storage().InsertDesign(design, &record.id)) return LNResult(status);
  *viewFolder = LNViewFolder(MakeViewFolderBody(body_, std::move(record)));
  return LNNOERROR;
}

// Builds an unsaved copy in memory; nothing is written to this database until the copy is saved.
// The source may belong to this database, to another or to none.
LNSTATUS LNDatabase::CreateDocument(const LNDocument& source, LNDocument* copy) {
  if (LNSTATUS status = LNCheckHandle(body_.get())) return LNResult(status);
  if (copy == nullptr) return LNResult(LNERR_BAD_ARGUMENT);
  if (!source.body_) return LNResult(LNERR_NULL_OBJECT);
  {
    // Confined to its own block so that `db` is gone before the source is read. If two threads
    // copied in opposite directions while holding their targets, each could wait for the other's
    // database. The check therefore proves the target open only at this moment.
    LNOpenDatabase db(body_);
    if (db.status()) return LNResult(db.status());
  }
  // The source's database lock is never taken while holding ours.
  auto body = std::make_shared<LNNoteBody>();
  // Reads into the new body, not into `*copy`, so a failed read leaves the caller's document
  // alone.
  if (LNSTATUS status = LNReadNoteSource(*source.body_, &body->record, &body->content)) return LNResult(status);
  body->db = body_;
  // The source's id names a row in its own file; 0 marks a note not stored yet, the same test
  // CopyDocument makes on its source.
  body->record.id = 0;
  body->record.unid = lnunid::New();
  body->open = true;
  *copy = LNDocument(std::move(body));
  return LNNOERROR;
}

// Copies and saves in one call, by one of two ways. A stored, unopened note of another database
// goes from storage to storage; anything else goes through CreateDocument and Save.
// LNCopyUnid::Source keeps the source's universal ID only when the two files differ: a copy within
// one file, or of a note without a database, gets a new one.
LNSTATUS LNDatabase::CopyDocument(const LNDocument& source, LNDocument* copy, LNCopyUnid unid) {
  if (LNSTATUS status = LNCheckHandle(body_.get())) return LNResult(status);
  if (copy == nullptr) return LNResult(LNERR_BAD_ARGUMENT);
  if (!source.body_) return LNResult(LNERR_NULL_OBJECT);
  const LNNoteBody& from = *source.body_;
  // An open note may hold changes its row lacks, and one with id 0 has no row to copy. Excluding
  // `body_` itself also keeps the scoped_lock below from being given the same mutex twice.
  if (!from.open && from.record.id != 0 && from.db && from.db != body_) {
    auto body = std::make_shared<LNNoteBody>();
    body->db = body_;
    body->record = from.record;
    body->record.id = 0;
    body->record.unid = lnunid::New();
    LNSTATUS status = LNNOERROR;
    // Two different bodies can be open on one file, for example through two paths, so comparing
    // body pointers is not enough; the storage identities decide.
    bool sameFile = false;
    {
      // Both locks at once, in no fixed order: two copies in opposite
      // directions cannot wait for each other.
      std::scoped_lock locks(from.db->mutex, body_->mutex);
      // Checked under both locks, since either database may have been closed before they were
      // taken.
      if (!body_->storage || !from.db->storage) {
        status = LNERR_NOT_OPEN;
      } else if (from.db->storage->identity() == body_->storage->identity()) {
        // A read held open on the file would keep its own commit waiting.
        sameFile = true;
      } else {
        if (unid == LNCopyUnid::Source) body->record.unid = from.record.unid;
        status = body_->storage->CopyNoteFrom(*from.db->storage, from.record.id, &body->record);
      }
    }
    // A real failure ends the copy here; only the same-file case goes on to the way through
    // memory.
    if (status != LNNOERROR) return LNResult(status);
    if (!sameFile) {
      *copy = LNDocument(std::move(body));
      return LNNOERROR;
    }
  }
  // A local document, so `*copy` is changed only once the new note is saved.
  LNDocument made;
  if (LNSTATUS status = CreateDocument(source, &made)) return status;
  if (unid == LNCopyUnid::Source && from.db && from.db != body_) {
    bool sameFile = true;
    {
      std::scoped_lock locks(from.db->mutex, body_->mutex);
      // A database closed meanwhile has no identity to compare. It counts as the same file, and
      // the copy keeps the new ID from CreateDocument.
      sameFile = !body_->storage || !from.db->storage ||
                 from.db->storage->identity() == body_->storage->identity();
    }
    // A universal ID names one note of a file: a copy within the file gets its own.
    if (!sameFile) made.body_->record.unid = from.record.unid;
  }
  // Comes after the ID is settled, so that the note is stored under its final universal ID.
  if (LNSTATUS status = made.Save()) return status;
  made.Close();  // fails only on a null handle, and `made` was just saved
  *copy = std::move(made);
  return LNNOERROR;
}

// The universal ID and creation time are fixed now, not at the first save.
LNSTATUS LNDatabase::CreateDocument(LNDocument* doc) {
  if (LNSTATUS status = LNCheckHandle(body_.get())) return LNResult(status);
  if (doc == nullptr) return LNResult(LNERR_BAD_ARGUMENT);
  LNOpenDatabase db(body_);
  if (db.status()) return LNResult(db.status());
  auto body = std::make_shared<LNNoteBody>();
  body->db = body_;
  body->record.unid = lnunid::New();
  body->record.created = LocalNow();
  body->open = true;
  *doc = LNDocument(std::move(body));
  return LNNOERROR;
}

LNSTATUS LNDatabase::SetTitle(const LNString& title) {
  if (LNSTATUS status = LNCheckHandle(body_.get())) return LNResult(status);
  LNOpenDatabase db(body_);
  if (db.status()) return LNResult(db.status());
  if (LNSTATUS status = db.storage().WriteTitle(title.str())) return LNResult(status);
  // Updated only after the write succeeded, so a failed write leaves the cached title as it was.
  db.body().title = title.str();
  return LNNOERROR;
}

LNSTATUS LNDatabase::GetAcl(std::vector<LNAclEntry>* acl) const {
  if (LNSTATUS status = LNCheckHandle(body_.get())) return LNResult(status);
  if (acl == nullptr) return LNResult(LNERR_BAD_ARGUMENT);
  LNOpenDatabase db(body_);
  if (db.status()) return LNResult(db.status());
  return LNResult(db.storage().ReadAcl(acl));
}

LNSTATUS LNDatabase::AddAclEntry(const LNAclEntry& entry) {
  if (LNSTATUS status = LNCheckHandle(body_.get())) return LNResult(status);
  if (entry.name.empty()) return LNResult(LNERR_BAD_ARGUMENT);
  LNOpenDatabase db(body_);
  if (db.status()) return LNResult(db.status());
  return LNResult(db.storage().WriteAclEntry(entry));
}

LNSTATUS LNDatabase::GetDocumentCount(LNINT64* count) const {
  if (LNSTATUS status = LNCheckHandle(body_.get())) return LNResult(status);
  if (count == nullptr) return LNResult(LNERR_BAD_ARGUMENT);
  LNOpenDatabase db(body_);
  if (db.status()) return LNResult(db.status());
  return LNResult(db.storage().CountNotes(count));
}

LNSTATUS LNDatabase::GetNoteIDs(std::vector<NOTEID>* ids) const {
  if (LNSTATUS status = LNCheckHandle(body_.get())) return LNResult(status);
  if (ids == nullptr) return LNResult(LNERR_BAD_ARGUMENT);
  LNOpenDatabase db(body_);
  if (db.status()) return LNResult(db.status());
  return LNResult(db.storage().ReadNoteIds(ids));
}

LNSTATUS LNDatabase::GetNoteSummaries(std::vector<LNNoteSummary>* summaries) const {
  if (LNSTATUS status = LNCheckHandle(body_.get())) return LNResult(status);
  if (summaries == nullptr) return LNResult(LNERR_BAD_ARGUMENT);
  LNOpenDatabase db(body_);
  if (db.status()) return LNResult(db.status());
  return LNResult(db.storage().ReadNoteSummaries(summaries));
}

// Reads the record only and, unlike CreateDocument, does not mark the note open, so CopyDocument
// can copy it from storage to storage.
LNSTATUS LNDatabase::GetDocument(NOTEID id, LNDocument* doc) const {
  if (LNSTATUS status = LNCheckHandle(body_.get())) return LNResult(status);
  if (doc == nullptr) return LNResult(LNERR_BAD_ARGUMENT);
  LNOpenDatabase db(body_);
  if (db.status()) return LNResult(db.status());
  auto body = std::make_shared<LNNoteBody>();
  if (LNSTATUS status = db.storage().ReadNote(id, &body->record)) return LNResult(status);
  body->db = body_;
  *doc = LNDocument(std::move(body));
  return LNNOERROR;
}

LNSTATUS LNDatabase::GetFoldersOfDocument(NOTEID id, std::vector<LNString>* names) const {
  if (LNSTATUS status = LNCheckHandle(body_.get())) return LNResult(status);
  if (names == nullptr) return LNResult(LNERR_BAD_ARGUMENT);
  LNOpenDatabase db(body_);
  if (db.status()) return LNResult(db.status());
  std::vector<std::string> found;
  if (LNSTATUS status = db.storage().ReadFolderNamesOfNote(id, &found)) return LNResult(status);
  // Replaces what `names` held; reading into `found` first keeps the caller's list intact when the
  // read fails.
  names->assign(found.begin(), found.end());
  return LNNOERROR;
}

// FindDesign also finds views, hence the separate refusal with LNERR_NOT_A_FOLDER. Whether `id`
// names a note is not checked here but left to AddFiling.
LNSTATUS LNDatabase::FolderAddDocument(const LNString& folderName, NOTEID id) {
  if (LNSTATUS status = LNCheckHandle(body_.get())) return LNResult(status);
  LNOpenDatabase db(body_);
  if (db.status()) return LNResult(db.status());
  LNDesignRecord record;
  if (LNSTATUS status = db.storage().FindDesign(folderName.str(), &record)) return LNResult(status);
  if (!record.design.folder) return LNResult(LNERR_NOT_A_FOLDER);
  return LNResult(db.storage().AddFiling(record.id, id));
}

LNSTATUS LNDatabase::BeginBatch() {
  if (LNSTATUS status = LNCheckHandle(body_.get())) return LNResult(status);
  LNOpenDatabase db(body_);
  if (db.status()) return LNResult(db.status());
  return LNResult(db.storage().BeginBatch());
}

LNSTATUS LNDatabase::CommitBatch() { return CommitBatchOrRollback(true); }

LNSTATUS LNDatabase::RollbackBatch() { return CommitBatchOrRollback(false); }

LNSTATUS LNDatabase::CommitBatchOrRollback(bool commit) {
  if (LNSTATUS status = LNCheckHandle(body_.get())) return LNResult(status);
  LNOpenDatabase db(body_);
  if (db.status()) return LNResult(db.status());
  return LNResult(commit ? db.storage().CommitBatch() : db.storage().RollbackBatch());
}

// The modes exclude each other, so both switches are set every time: Write turns bulk read off and
// bulk write on, and a mode that is neither Read nor Write turns both off.
LNSTATUS LNDatabase::SetBulkMode(LNBulkMode mode, const LNBulkLimits& limits) {
  if (LNSTATUS status = LNCheckHandle(body_.get())) return LNResult(status);
  LNOpenDatabase db(body_);
  if (db.status()) return LNResult(db.status());
  LNStorage& storage = db.storage();
  LNSTATUS status = storage.SetBulkRead(mode == LNBulkMode::Read, limits);
  // Runs even if the first switch failed, so that leaving bulk write is not skipped and the file
  // does not stay locked. The first error is the one reported.
  const LNSTATUS written = storage.SetBulkWrite(mode == LNBulkMode::Write, limits);
  return LNResult(status ? status : written);
}

// Leaves the bulk mode itself unchanged; see LNConnection::CommitPoint for what is committed and
// let go.
LNSTATUS LNDatabase::CommitPending() {
  if (LNSTATUS status = LNCheckHandle(body_.get())) return LNResult(status);
  LNOpenDatabase db(body_);
  if (db.status()) return LNResult(db.status());
  return LNResult(db.storage().CommitPoint());
}

// The comparison is strict: a file of exactly `limit` bytes is not below it. During bulk writing
// this can be cheaper than GetFileSize, since the page count is not read each time.
LNSTATUS LNDatabase::IsFileSizeBelow(LNINT64 limit, bool* below) const {
  if (LNSTATUS status = LNCheckHandle(body_.get())) return LNResult(status);
  if (below == nullptr) return LNResult(LNERR_BAD_ARGUMENT);
  LNOpenDatabase db(body_);
  if (db.status()) return LNResult(db.status());
  return LNResult(db.storage().FileBytesBelow(limit, below));
}

LNSTATUS LNDatabase::GetFileSize(LNINT64* bytes) const {
  if (LNSTATUS status = LNCheckHandle(body_.get())) return LNResult(status);
  if (bytes == nullptr) return LNResult(LNERR_BAD_ARGUMENT);
  LNOpenDatabase db(body_);
  if (db.status()) return LNResult(db.status());
  return LNResult(db.storage().FileBytes(bytes));
}

// The storage gives the count without a status, so once the database is found open this cannot
// fail.
LNSTATUS LNDatabase::GetRollbackCount(LNINT64* count) const {
  if (LNSTATUS status = LNCheckHandle(body_.get())) return LNResult(status);
  if (count == nullptr) return LNResult(LNERR_BAD_ARGUMENT);
  LNOpenDatabase db(body_);
  if (db.status()) return LNResult(db.status());
  *count = static_cast<LNINT64>(db.storage().RollbackCount());
  return LNNOERROR;
}

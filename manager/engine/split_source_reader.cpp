#include "manager/engine/split_source_reader.h"

#include "manager/notes/notes_guard.h"
#include "manager/notes/notes_text.h"

#include <sys/stat.h>

SplitSourceReader::SplitSourceReader(CVelmoraNSFFileManager* source) : source_(source) {}

bool SplitSourceReader::IsOpen() const { return source_ != nullptr && !source_->m_database.IsNull(); }

std::int64_t SplitSourceReader::DocumentCount() {
  if (!IsOpen()) return -1;
  LNINT64 documents = 0;
  QString dropped;  // an uncounted source is said at the end ("unknown")
  if (!NotesGuard(dropped, [&] { return source_->m_database.GetDocumentCount(&documents); })) return -1;
  return documents;
}

QString SplitSourceReader::Title() {
  QString title;
  QString dropped;  // a title that cannot be read leaves the targets' plain
  if (IsOpen()) NotesGuard(dropped, [&] { title = LNStringToText(source_->m_database.GetTitle()); });
  return title;
}

std::vector<LNAclEntry> SplitSourceReader::Acl() {
  std::vector<LNAclEntry> acl;
  QString dropped;  // the fallback below stands for the reason
  if (!IsOpen() || !NotesGuard(dropped, [&] { return source_->m_database.GetAcl(&acl); }))
    acl = {LNAclEntry{"-Default-", LNACCESSLEVEL_NOACCESS}};
  return acl;
}

void SplitSourceReader::SetBulkRead(bool on) {
  if (!IsOpen()) return;
  QString dropped;  // without bulk reads each read takes its own snapshot: slower, as correct
  LNDatabase& source = source_->m_database;
  NotesGuard(dropped, [&] { return source.SetBulkMode(on ? LNBulkMode::Read : LNBulkMode::Off); });
  file_.clear();
  NotesGuard(dropped, [&] { file_ = source.GetFilePath().str(); });
  stamp_ = {};
  if (on) FollowChanges();
}

void SplitSourceReader::LetGo() {
  if (!IsOpen()) return;
  QString dropped;  // a read-only source has nothing pending; letting go of a snapshot cannot fail
  NotesGuard(dropped, [&] { return source_->m_database.CommitPending(); });
}

void SplitSourceReader::FollowChanges() {
  if (file_.empty()) return;
  struct stat st {};
  if (::stat(file_.c_str(), &st) != 0) st = {};
  const std::array<std::int64_t, 4> stamp{static_cast<std::int64_t>(st.st_ino), st.st_size, st.st_ctim.tv_sec,
                                          st.st_ctim.tv_nsec};
  if (stamp == stamp_) return;
  stamp_ = stamp;
  LetGo();
}

bool SplitSourceReader::ReadDocument(NOTEID id, LNDocument* document) {
  QString readError;
  LNSTATUS readFailure = LNNOERROR;
  // Left unopened: the copy takes its content from the source file itself.
  NotesGuard(readError, readFailure, [&] { return source_->m_database.GetDocument(id, document); });
  if (!document->IsNull() && readFailure == LNNOERROR) {
    lockedReads_ = 0;
    return true;
  }
  failure_ = readError.isEmpty() ? NotesErrorText(readFailure != LNNOERROR ? readFailure : LNERR_NOTE_NOT_FOUND)
                                 : readError;
  // Each refused read has waited out the lock's time-out already.
  constexpr int kLockedReadsBeforeGivingUp = 3;
  lockedReads_ = readFailure == LNERR_BUSY ? lockedReads_ + 1 : 0;
  if (lockedReads_ >= kLockedReadsBeforeGivingUp) heldElsewhere_ = true;
  return false;
}

bool SplitSourceReader::ReadOpenedDocument(NOTEID id, LNDocument* document) {
  QString dropped;  // the caller counts the copy failed
  return NotesGuard(dropped, [&] {
    const LNSTATUS found = source_->m_database.GetDocument(id, document);
    return found != LNNOERROR ? found : document->Open(0);
  });
}

std::string SplitSourceReader::UnidOf(NOTEID id) {
  LNDocument document;
  std::string unid;
  QString dropped;  // a document that cannot be read matches no copy: it is copied again
  if (NotesGuard(dropped, [&] { return source_->m_database.GetDocument(id, &document); }) &&
      !document.IsNull())
    NotesGuard(dropped, [&] { unid = document.GetUniversalID().str(); });
  return unid;
}

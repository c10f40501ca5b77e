#include "manager/engine/split_target.h"

#include "manager/engine/file_system.h"
#include "manager/engine/target_database.h"
#include "manager/engine/target_names.h"
#include "manager/notes/messages.h"
#include "manager/notes/notes_guard.h"
#include "manager/notes/notes_text.h"

#include <QFileInfo>

#include <utility>

CSplitTarget::CSplitTarget(LNNotesSession* session, QString samplePath)
    : session_(session),
      samplePath_(std::move(samplePath)),
      manager_(std::make_unique<CVelmoraNSFFileManager>(session)) {}

CSplitTarget::~CSplitTarget() = default;

bool CSplitTarget::IsOpen() const { return manager_ && !manager_->m_database.IsNull(); }

bool CSplitTarget::Create(const QString& folder, const QString& fileName, const QString& title,
                          TargetNumbering numbering, QString& errorText,
                          const std::function<void(const QString&)>& claiming) {
  // Creation claims the name atomically; a failure with the name now taken
  // lost it to another writer. Bounded, so that a folder that keeps filling
  // up cannot hold the run.
  constexpr int kClaimAttempts = 100;
  for (int attempt = 1;; ++attempt) {
    path_ = GetUniqueTargetPath(folder, fileName, numbering);
    Close();
    if (claiming) claiming(path_);
    if (CreateAt(title, errorText)) return true;
    if (attempt == kClaimAttempts || !QFileInfo::exists(path_)) return false;
  }
}

void CSplitTarget::Close() {
  copies_.Clear();
  openPath_.clear();
  manager_ = std::make_unique<CVelmoraNSFFileManager>(session_);
}

bool CSplitTarget::CreateAt(const QString& title, QString& errorText) {
  QString reason;
  if (CreateTargetDatabase(*manager_, samplePath_, path_, {acl_, title}, reason)) {
    StartWriting(reason);
    return true;
  }
  // A file system without room for the sample's copy and its journal
  // fails as any write error does: say what it is.
  const std::int64_t free = GetFreeSpace64(QFileInfo(path_).path());
  if (free >= 0 && free < 2 * GetFileSize64(samplePath_)) reason = kMsgDiskFull;
  errorText = QString(kMsgCannotCreateTarget).arg(path_, reason);
  return false;
}

void CSplitTarget::StartWriting(QString& reason) {
  // Only this run writes the file: locked for it alone, written in batches.
  LNDatabase& target = manager_->m_database;
  NotesGuard(reason,
             [&] { return target.SetBulkMode(LNBulkMode::Write, CopyBatch::TargetLimits()); });
  batch_.Start(target);
  openPath_ = path_;
}

bool CSplitTarget::Reopen(const QString& path, const QStringList& titles, QString& errorText,
                          bool forWriting) {
  Close();
  path_ = path;
  LNDatabase& target = manager_->m_database;
  if (session_ == nullptr) return false;
  QString reason;
  LNSTATUS failure = LNNOERROR;
  bool open = NotesGuard(reason,
                         [&] {
                           return session_->GetDatabase(TextToLNString(path), &target, LNString());
                         }) &&
              NotesGuard(reason, failure, [&] { return target.Open(0); });
  // A kill mid-write left its journal: played back, as quendra-nsf recover does, once it is
  // shown to be this file's and no other program has the file.
  if (!open && failure == LNERR_JOURNAL_PENDING && forWriting)
    open = NotesGuard(reason, [&] { return target.Open(LNDBOPEN_RECOVER); });
  QString found;
  if (open) NotesGuard(reason, [&] { found = LNStringToText(target.GetTitle()); });
  if (!open || !titles.contains(found)) {
    if (open) NotesGuard(reason, [&] { return target.Close(); });
    Close();
    errorText = QString(kMsgCannotCreateTarget).arg(path, reason);
    return false;
  }
  if (forWriting) StartWriting(reason);
  return true;
}

std::unordered_map<std::string, NOTEID> CSplitTarget::HeldUnids() {
  std::unordered_map<std::string, NOTEID> held;
  LNDatabase& target = manager_->m_database;
  std::vector<NOTEID> ids;
  QString dropped;  // a document that cannot be read is copied again
  if (!NotesGuard(dropped, [&] { return target.GetNoteIDs(&ids); })) return held;
  for (const NOTEID id : ids) {
    LNDocument document;
    if (!NotesGuard(dropped, [&] { return target.GetDocument(id, &document); }) ||
        document.IsNull())
      continue;
    NotesGuard(dropped, [&] { held.emplace(document.GetUniversalID().str(), id); });
  }
  return held;
}

bool CSplitTarget::Below(std::int64_t limit) const {
  if (manager_->m_database.IsOpen() && path_ == openPath_) {
    bool below = false;
    QString dropped;  // unanswered, the file's size on disk answers below
    const LNDatabase& target = manager_->m_database;
    if (NotesGuard(dropped, [&] { return target.IsFileSizeBelow(limit, &below); })) return below;
  }
  return GetFileSize64(path_) < limit;
}

bool CSplitTarget::OpenFolder(const QString& notesName, QString& errorText,
                              CVelmoraNSFFileManager* designSource) {
  LNViewFolder design;
  // A source folder that cannot be opened now leaves the target's own design.
  if (designSource != nullptr) OpenSourceFolder(*designSource, notesName, design);
  const bool open = CreateTargetFolder(*manager_, notesName, errorText, &design);
  QString dropped;  // read-only: nothing to lose at its close
  if (!design.IsNull()) NotesGuard(dropped, [&] { return design.Close(); });
  return open;
}

std::vector<PendingCopy> CSplitTarget::CommitIfDue() { return batch_.CommitIfDue(manager_->m_database); }

std::vector<PendingCopy> CSplitTarget::Commit() {
  if (!manager_->m_database.IsOpen()) return {};
  return batch_.Commit(manager_->m_database);
}

bool CSplitTarget::Written(const PendingCopy& copy, bool written, std::vector<PendingCopy>* lost) {
  return batch_.Written(manager_->m_database, copy, written, lost);
}

bool CSplitTarget::CopyNew(const LNDocument& document, PendingCopy& pending) {
  LNDocument copy;
  const bool ok = CopyAndFileDocument(*manager_, document, copy, &failure_, unid_);
  pending.copy = copy.IsNull() ? 0 : copy.GetNoteID();
  return ok;
}

bool CSplitTarget::FileCopy(NOTEID copy) { return FileSavedDocument(*manager_, copy, &failure_); }

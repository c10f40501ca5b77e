// CSplitTarget: the target file a split is writing.
//
// It owns the open target database, creates each new one under the next free
// name (claiming the name against other writers), makes the folder copies go
// into, and keeps the copies written since the last commit (CopyBatch) and,
// for one copy per file, which source documents the file holds already. What
// a failed commit lost is handed back to the run, which alone can read the
// source again.
//
// Thread-compatible: the run's worker is its only user.
#pragma once

#include "manager/engine/copy_batch.h"
#include "manager/engine/target_names.h"
#include "manager/notes/nsf_file_manager.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class CDlgSplitThreadTestAccess;

// One copy per file: which source documents the open file holds, and as which copy.
class TargetCopies {
 public:
  // The copy of `source` the file holds, or 0.
  NOTEID Of(NOTEID source) const {
    const auto found = copies_.find(source);
    return found != copies_.end() ? found->second : 0;
  }
  void Note(NOTEID source, NOTEID copy) { copies_.emplace(source, copy); }
  void Forget(NOTEID source) { copies_.erase(source); }
  // Whether the file holds a document yet.
  bool Any() const { return !copies_.empty(); }
  void Clear() { copies_.clear(); }

 private:
  std::unordered_map<NOTEID, NOTEID> copies_;  // source document -> its copy here
};

class CSplitTarget {
 public:
  // Targets start as copies of `samplePath`, on `session` (not owned; may be null).
  CSplitTarget(LNNotesSession* session, QString samplePath);
  ~CSplitTarget();
  CSplitTarget(const CSplitTarget&) = delete;
  CSplitTarget& operator=(const CSplitTarget&) = delete;

  const QString& SamplePath() const { return samplePath_; }
  LNNotesSession* Session() const { return session_; }
  // The file being written, or the last one a Create tried.
  const QString& Path() const { return path_; }
  // True while a database is open to copy into.
  bool IsOpen() const;
  CVelmoraNSFFileManager& Manager() { return *manager_; }

  // The ACL every new file gets (the source's).
  void SetAcl(std::vector<LNAclEntry> acl) { acl_ = std::move(acl); }
  // Closes the current file (commit what is pending first) and creates the
  // next free name for `fileName` in `folder` (a taken name numbered as
  // `numbering` says), titled `title`, open and
  // current. False, with the message in `errorText`, when no file could be
  // made; Path() names it.
  // `claiming`, when given, hears each path just before it is made.
  bool Create(const QString& folder, const QString& fileName, const QString& title,
              TargetNumbering numbering, QString& errorText,
              const std::function<void(const QString&)>& claiming = {});
  // Opens the file at `path` an earlier run made and did not write whole, open and current:
  // what a killed writer left mid-write is rolled back first. False, with `errorText`, when
  // it does not open or its title is none of `titles` (it is not the file that run was writing).
  // `forWriting` false: only read (HeldUnids), nothing rolled back, nothing locked.
  bool Reopen(const QString& path, const QStringList& titles, QString& errorText,
              bool forWriting = true);
  // The universal IDs of the documents the open file holds, with their IDs here.
  std::unordered_map<std::string, NOTEID> HeldUnids();
  // Closes the current file; what is pending must have been committed.
  void Close();
  // Whether the open file holds less than `limit` bytes once its pending
  // copies are written (a closed one: its size on disk).
  bool Below(std::int64_t limit) const;
  // Makes the view or folder `notesName` current (made when missing: like
  // the source's of that name in `designSource`, when given and it has one).
  bool OpenFolder(const QString& notesName, QString& errorText,
                  CVelmoraNSFFileManager* designSource = nullptr);
  // Copies keep their source documents' universal IDs: a file holds each
  // document once, so each ID names one note there, as in the source.
  void KeepSourceUnids(bool keep) { unid_ = keep ? LNCopyUnid::Source : LNCopyUnid::New; }

  // The commit points; each returns what a failed commit lost.
  std::vector<PendingCopy> CommitIfDue();
  std::vector<PendingCopy> Commit();
  // After a copy's steps: true when it stands; `lost` as CopyBatch::Written.
  bool Written(const PendingCopy& copy, bool written, std::vector<PendingCopy>* lost);
  // Copies lost for good: every further copy commits on its own.
  void CommitEachCopy() { batch_.CommitEachCopy(); }

  // Copies an opened source document into the current folder; `pending`
  // receives the copy's id. True when it was saved or filed.
  bool CopyNew(const LNDocument& document, PendingCopy& pending);
  // Files the saved copy `copy` into the current folder.
  bool FileCopy(NOTEID copy);
  // One copy per file: the documents this file holds.
  TargetCopies& Copies() { return copies_; }
  const TargetCopies& Copies() const { return copies_; }
  // Why the last copy or filing that failed did.
  const QString& LastFailure() const { return failure_; }

 private:
  friend class CDlgSplitThreadTestAccess;

  // Creates the database at path_; a failure's message names the file and the reason.
  bool CreateAt(const QString& title, QString& errorText);
  // The open database at path_ becomes the one copies go to.
  void StartWriting(QString& reason);

  LNNotesSession* session_;
  QString samplePath_;
  std::vector<LNAclEntry> acl_;
  std::unique_ptr<CVelmoraNSFFileManager> manager_;
  QString path_;      // shown as "NSF Name"
  QString openPath_;  // where manager_'s open database is
  CopyBatch batch_;   // the copies since the last commit
  TargetCopies copies_;
  QString failure_;  // the last copy's or filing's reason to fail
  LNCopyUnid unid_ = LNCopyUnid::New;
};

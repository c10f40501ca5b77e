// SplitCopier: copies source documents into the target a run is writing.
//
// It owns the target file (CSplitTarget) and what was copied: each copy or
// filing is pending until a commit point, and the copies a lost transaction
// (a full disk, a failed commit) took with it are made again one by one,
// those lost again counted failed in the current row. It knows which source
// documents reached a target, for the end's "in no target file".
//
// Thread-compatible: the run's worker is its only user.
#pragma once

#include "manager/engine/split_row_book.h"
#include "manager/engine/split_source_reader.h"
#include "manager/engine/split_target.h"
#include "manager/engine/split_outcome.h"

#include <QString>

#include <cstdint>
#include <vector>

class CDlgSplitThreadTestAccess;

class SplitCopier {
 public:
  // `oneCopyPerFile`: a document a file holds already is filed, not copied again.
  SplitCopier(CSplitTarget& target, SplitSourceReader& source, SplitRowBook& rows, SplitRunOutcome& outcome,
              bool oneCopyPerFile);

  // A folder made in a target copies the source's design (a view stays a view).
  void CopyDesigns(bool copy) { copyDesigns_ = copy; }
  // The folder copies go into (made when missing); again after a lost commit.
  void SetFolder(const QString& notesName);
  const QString& Folder() const { return folder_; }
  // Whether the current file holds a copy of `source` to file.
  bool HasCopy(NOTEID source) const;
  // Copies `document` (read from `source`) into the current folder, or with
  // one copy per file files the copy made earlier (`document` may be null
  // then): true when it stands.
  bool Copy(NOTEID source, const LNDocument* document);
  // A commit point of the current target.
  void Commit();
  // Source documents copied into some target.
  std::int64_t CopiedDocuments();
  // Source documents a file kept from an earlier run holds: counted as copied.
  void NoteHeld(const std::vector<NOTEID>& sources) {
    copied_.insert(copied_.end(), sources.begin(), sources.end());
  }

 private:
  friend class CDlgSplitThreadTestAccess;

  void NoteCopied(const PendingCopy& copy);
  // Each lost copy made again in a transaction of its own.
  void RecopyLost(const std::vector<PendingCopy>& lost);
  bool CopyAgain(const PendingCopy& copy);

  CSplitTarget& target_;
  SplitSourceReader& source_;
  SplitRowBook& rows_;
  SplitRunOutcome& outcome_;
  const bool oneCopyPerFile_;
  bool copyDesigns_ = false;
  QString folder_;
  std::vector<NOTEID> copied_;  // source documents copied (new copies; one in several files repeats)
};

// SplitSourceReader: the source database as a run reads it.
//
// The run reads the source under one snapshot (bulk read), renewed when
// another program has written the file meanwhile, and let go whenever the
// run waits for anything but the file (a pause, a message box), so that the
// source is never held locked while a person decides. A document another
// program holds locked through several reads in a row makes the source
// "held elsewhere": the run ends there.
//
// Thread-compatible: the run's worker is its only user; it must be attached to Notes.
#pragma once

#include "manager/notes/nsf_file_manager.h"

#include <QString>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class SplitSourceReader {
 public:
  // `source` (may be null, or closed: then nothing is read) must outlive the reader.
  explicit SplitSourceReader(CVelmoraNSFFileManager* source);

  bool IsOpen() const;
  CVelmoraNSFFileManager& Source() { return *source_; }
  // The file, for messages.
  const std::string& FilePath() const { return file_; }

  // The source's document count; -1 when it cannot be counted.
  std::int64_t DocumentCount();
  // The source's title and access list; an access list that cannot be read
  // gives nobody access, never more than the source does.
  QString Title();
  std::vector<LNAclEntry> Acl();

  // Reads under one snapshot from now on (on) or not (off: the snapshot goes).
  void SetBulkRead(bool on);
  // Lets go of the snapshot (and any read lock) until the next read.
  void LetGo();
  // Before a read: a program that wrote the source behind the snapshot
  // makes the next read see what the file now holds.
  void FollowChanges();
  // The document `id`, unopened; false when the source cannot give it.
  // After a refusal by another program's lock several times in a row,
  // HeldElsewhere turns true.
  bool ReadDocument(NOTEID id, LNDocument* document);
  // The document `id`, opened (to copy it again after a lost commit).
  bool ReadOpenedDocument(NOTEID id, LNDocument* document);
  // The universal ID of the document `id`; empty when it cannot be read.
  std::string UnidOf(NOTEID id);
  bool HeldElsewhere() const { return heldElsewhere_; }
  // Why the last read that failed did.
  const QString& LastFailure() const { return failure_; }

 private:
  CVelmoraNSFFileManager* source_;
  std::string file_;                     // the source's file, watched while it is read
  std::array<std::int64_t, 4> stamp_{};  // its inode, size and change time
  int lockedReads_ = 0;                  // reads in a row refused by another program's lock
  bool heldElsewhere_ = false;
  QString failure_;
};

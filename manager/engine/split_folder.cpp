// CDlgSplitThread, per folder and per document: one status row per folder,
// its documents copied one by one into the target's folder of the same name.
#include "manager/engine/date_filter.h"
#include "manager/engine/split_item.h"
#include "manager/engine/split_run.h"
#include "manager/engine/status_rows.h"
#include "manager/engine/target_database.h"
#include "manager/notes/notes_guard.h"

#include <algorithm>
#include <iterator>
#include <limits>

void CDlgSplitThread::IncrementCount(int column) {
  if (frontEnd_.statusGrid == nullptr || m_currentRow == STATUSROW_NULL) return;
  std::int32_t* count = column == STATUS_COL_PROCESSED  ? &rowValues_.processed
                        : column == STATUS_COL_FILTERED ? &rowValues_.filtered
                                                        : &rowValues_.failed;
  if (*count == std::numeric_limits<std::int32_t>::max()) return;
  frontEnd_.statusGrid->SetCellValue(m_currentRow, column, QVariant(++*count));
}

void CDlgSplitThread::MarkFolderNotCopied(const QString& reason) {
  ++result_.outcome.foldersNotCopied;
  if (frontEnd_.statusGrid != nullptr) EndRowWithReason(*frontEnd_.statusGrid, m_currentRow, reason, m_styler);
  rowRunning_ = false;
}

void CDlgSplitThread::StartRow(const StatusRowValues& values) {
  rowValues_ = values;
  m_currentRow = CreateStatusRow(*frontEnd_.statusGrid, values, m_styler);
  rowRunning_ = m_currentRow != STATUSROW_NULL;
}

void CDlgSplitThread::ProcessFolder(const FolderSnapshotItem& item) {
  m_strFolderText = item.text;
  displayPath_ = item.displayPath;
  const QString displayPath = displayPath_;
  if (frontEnd_.statusText != nullptr) frontEnd_.statusText->SetWindowText(displayPath);
  if (m_currentRow != STATUSROW_NULL) FinishCurrentRow();
  const SplitItemFolder folder = ResolveSplitItem(item, request_.folders);
  if (folder.skipped) return;
  notesName_ = folder.notesName;
  const bool copiedElsewhere = folder.copiedElsewhere;

  PrepareFolderTarget();
  CVelmoraNSFFileManager* source = source_;
  if (source == nullptr || source->m_database.IsNull()) return;
  // No file to copy into: the folder's own (multiple files), or a size
  // split's part that could not be made. Its documents are counted failed.
  if (!target_.IsOpen()) {
    RecordTargetNotMade(displayPath, copiedElsewhere);
    return;
  }
  FinishCurrentRow();
  if (frontEnd_.statusGrid != nullptr) StartRow({target_.Path(), displayPath});

  QString dropped;
  target_.OpenFolder(notesName_, dropped);

  LNViewFolder sourceFolder;
  if (copiedElsewhere) return;
  QString unread;
  if (!OpenSourceFolder(*source, notesName_, sourceFolder, &unread)) {
    if (!unread.isEmpty())
      MarkFolderNotCopied(FolderNotReadStatus(unread));
    return;
  }
  LNINT count = 0;
  LNINT columns = 0;
  const bool readable = NotesGuard(unread, [&] {
    count = sourceFolder.GetEntryCount();
    columns = sourceFolder.GetColumnCount();
  });
  if (!readable || columns == 0) {
    NotesGuard(dropped, [&] { return sourceFolder.Close(); });
    // A folder without columns is skipped; said when that leaves documents behind.
    if (!readable) {
      MarkFolderNotCopied(FolderNotReadStatus(unread));
    } else if (count > 0) {
      MarkFolderNotCopied(QString(kStatusNoColumns));
    }
    return;
  }

  LNVFEntry entry;
  if (count > 0) NotesGuard(dropped, [&] { return sourceFolder.Goto(LNVFNAVIGATE_FIRST, &entry); });
  if (m_currentRow != STATUSROW_NULL && frontEnd_.statusGrid != nullptr) {
    rowValues_.itemCount = static_cast<std::int32_t>(count);
    frontEnd_.statusGrid->SetCellValue(m_currentRow, STATUS_COL_ITEM_COUNT, count);
  }

  for (LNINT j = 1; j <= count; ++j) {
    if (CheckRunState() != RUN_STATE_RUNNING) break;
    FollowSourceChanges();
    const auto counted = [this](bool ok) {
      IncrementCount(ok ? STATUS_COL_PROCESSED : STATUS_COL_FAILED);
      if (!ok) ++result_.outcome.failedItems;
    };
    LNDocument document;
    if (FilesCopyUnread(entry.GetNoteID())) {
      counted(CopyDocument(entry.GetNoteID(), nullptr));
    } else {
      QString readError;
      LNSTATUS readFailure = LNNOERROR;
      if (!entry.IsNull()) {
        NotesGuard(readError, readFailure, [&] { return entry.GetDocument(&document); });
        // A document whose copy the target holds already is not read again.
        if (!document.IsNull() && !HasCopyInTarget(document.GetNoteID()) &&
            !NotesGuard(readError, readFailure, [&] { return document.Open(0); }))
          document = LNDocument();
      }
      // A document the source cannot give is a failure; "filtered" is only
      // what the operation did not select.
      if (document.IsNull() && SourceHeldElsewhere(readFailure)) {
        // This one and the rest of the folder are not copied.
        for (; j <= count; ++j) counted(false);
        break;
      }
      if (document.IsNull()) {
        counted(false);
      } else if (FilterDocument(document)) {
        // The filter may have replaced the target (a new size part).
        counted(CopyDocument(document.GetNoteID(), &document));
      } else if (!partNotMade_) {
        IncrementCount(STATUS_COL_FILTERED);
      }
    }
    if (!document.IsNull()) NotesGuard(dropped, [&] { return document.Close(); });
    document.DeleteBody();
    entry.DeleteBody();
    if (partNotMade_) {
      // This one and the rest of the folder have no file to go to.
      for (; j <= count; ++j) counted(false);
      EndRowWithTargetError();
      break;
    }
    NotesGuard(dropped, [&] { return sourceFolder.Goto(LNVFNAVIGATE_NEXT, &entry); });
  }

  ++m_nDone;
  if (frontEnd_.progress != nullptr && m_nTotal > 0) frontEnd_.progress->SetPos(m_nDone * 100 / m_nTotal);
}

bool CDlgSplitThread::CopyDocument(NOTEID source, const LNDocument* document) {
  RecopyLostCopies(target_.CommitIfDue());
  PendingCopy pending{source, 0, true};
  bool ok = false;
  if (OneCopyPerFile()) {
    if (const NOTEID copy = target_.CopyOf(source); copy != 0) {
      pending = PendingCopy{source, copy, false};
      ok = target_.FileCopy(copy);
    }
  }
  if (pending.newCopy && document != nullptr) ok = target_.CopyNew(*document, pending);
  std::vector<PendingCopy> lost;
  ok = target_.Written(pending, ok, &lost);
  RecopyLostCopies(lost);
  if (!ok) return false;
  NoteCopied(pending);
  return true;
}

bool CDlgSplitThread::HasCopyInTarget(NOTEID source) const {
  return OneCopyPerFile() && target_.CopyOf(source) != 0;
}

// Filing an earlier copy needs nothing from the source, unless the filter
// may start a new size part at this document.
bool CDlgSplitThread::FilesCopyUnread(NOTEID source) const {
  return source != 0 && request_.options.operation != SPLIT_BY_SIZE && HasCopyInTarget(source);
}

void CDlgSplitThread::NoteCopied(const PendingCopy& copy) {
  // A filing of a copy already made adds no source document.
  if (copy.newCopy) m_copiedNotes.push_back(copy.source);
  if (OneCopyPerFile() && copy.newCopy && copy.copy != 0) target_.NoteCopy(copy.source, copy.copy);
}

void CDlgSplitThread::CommitTarget() {
  if (target_.IsOpen()) RecopyLostCopies(target_.Commit());
}

void CDlgSplitThread::RecopyLostCopies(const std::vector<PendingCopy>& lost) {
  if (lost.empty()) return;
  LNDatabase& source = source_->m_database;
  // The lost transaction may have held the folder's own creation.
  QString dropped;
  target_.OpenFolder(notesName_, dropped);
  std::int32_t failed = 0;
  for (const PendingCopy& copy : lost) {
    if (copy.newCopy) {
      const auto counted = std::find(m_copiedNotes.rbegin(), m_copiedNotes.rend(), copy.source);
      if (counted != m_copiedNotes.rend()) m_copiedNotes.erase(std::next(counted).base());
      target_.ForgetCopy(copy.source);
    }

    PendingCopy again{copy.source, copy.copy, copy.newCopy};
    bool ok = false;
    if (copy.newCopy) {
      LNDocument document;
      if (NotesGuard(dropped, [&] {
            const LNSTATUS found = source.GetDocument(copy.source, &document);
            return found != LNNOERROR ? found : document.Open(0);
          }))
        ok = target_.CopyNew(document, again);
      if (!document.IsNull()) NotesGuard(dropped, [&] { return document.Close(); });
    } else {
      ok = target_.FileCopy(copy.copy);
    }
    // Each made again in a transaction of its own: one that fails takes no other with it.
    std::vector<PendingCopy> lostAgain;
    ok = target_.Written(again, ok, &lostAgain) && target_.Commit().empty();
    if (ok) {
      NoteCopied(again);
    } else {
      ++failed;
    }
  }
  if (failed == 0) return;
  // The target keeps failing (a full disk): no copy may take others with it.
  target_.CommitEachCopy();
  result_.outcome.failedItems += failed;
  if (IStatusGrid* grid = frontEnd_.statusGrid; grid != nullptr && m_currentRow != STATUSROW_NULL) {
    rowValues_.processed = std::max(0, rowValues_.processed - failed);
    rowValues_.failed += failed;
    grid->SetCellValue(m_currentRow, STATUS_COL_PROCESSED, rowValues_.processed);
    grid->SetCellValue(m_currentRow, STATUS_COL_FAILED, rowValues_.failed);
  }
}

void CDlgSplitThread::EndRowWithTargetError() {
  if (frontEnd_.statusGrid != nullptr)
    EndRowWithReason(*frontEnd_.statusGrid, m_currentRow,
                     QString(kStatusTargetNotCreated).replace(kMsgErrorPlaceholder, m_strTargetError), m_styler);
  rowRunning_ = false;
}

void CDlgSplitThread::RecordTargetNotMade(const QString& displayPath, bool copiedElsewhere) {
  FinishCurrentRow();
  // A size split's part was counted once, when it could not be made.
  if (request_.options.operation == SPLIT_FOLDERS_MULTIPLE) ++result_.outcome.targetsNotMade;
  LNINT count = 0;
  LNViewFolder sourceFolder;
  // A path node whose documents another item copies has none of its own.
  if (!copiedElsewhere && OpenSourceFolder(*source_, notesName_, sourceFolder)) {
    QString dropped;
    NotesGuard(dropped, [&] { count = sourceFolder.GetEntryCount(); });
    NotesGuard(dropped, [&] { return sourceFolder.Close(); });
  }
  result_.outcome.failedItems += count;
  if (frontEnd_.statusGrid != nullptr) {
    StatusRowValues values;
    values.nsfName = target_.Path();
    values.folderName = displayPath;
    values.itemCount = static_cast<std::int32_t>(count);
    values.failed = values.itemCount;
    StartRow(values);
    EndRowWithTargetError();
  }
  ++m_nDone;
  if (frontEnd_.progress != nullptr && m_nTotal > 0) frontEnd_.progress->SetPos(m_nDone * 100 / m_nTotal);
}

bool CDlgSplitThread::FilterDocument(const LNDocument& document) {
  if (document.IsNull()) return false;
  const ST_SPLIT_OPTIONS& options = request_.options;
  switch (options.operation) {
    case SPLIT_BY_SIZE:
      return CheckTargetSize();
    case SPLIT_BY_DATE:
    case SPLIT_BY_YEAR: {
      LNDatetime created;
      QString dropped;
      NotesGuard(dropped, [&] { return document.GetCreated(&created); });
      COleDateTime value(0.0);
      ConvertCreatedDate(created, value);
      return options.operation == SPLIT_BY_DATE ? IsInDateRanges(value, options.dateRanges)
                                                : IsInYearRanges(value, options.yearRanges);
    }
    case SPLIT_FOLDERS_SINGLE:
    case SPLIT_FOLDERS_MULTIPLE:
      return true;
    default:
      return false;
  }
}

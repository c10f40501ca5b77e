#include "manager/engine/split_plan_writer.h"

#include "manager/engine/split_operation.h"
#include "manager/engine/target_names.h"
#include "manager/notes/messages.h"
#include "manager/notes/notes_guard.h"
#include "manager/notes/notes_text.h"
#include "manager/notes/run_state.h"

#include <QFileInfo>

#include <unordered_set>

SplitPlanWriter::SplitPlanWriter(const SplitRequest& request, SplitRunControl& control,
                                 IStatusTextControl* statusText, CSplitTarget& target,
                                 SplitCopier& copier, SplitSourceReader& source, SplitRowBook& rows,
                                 SplitProgress& progress, SplitResult& result, RunRecordBook& book)
    : request_(request),
      control_(control),
      statusText_(statusText),
      target_(target),
      copier_(copier),
      source_(source),
      rows_(rows),
      progress_(progress),
      result_(result),
      book_(book),
      sizeRule_(request.options.sizeLimit, PlanEstimate{}, request.options.copyPerFolder) {}

void SplitPlanWriter::Prepare(const PlanEstimate& estimate, const QString& sourceTitle) {
  sizeRule_ = PartSizeRule(request_.options.sizeLimit, estimate, request_.options.copyPerFolder);
  sourceTitle_ = sourceTitle;
}

void SplitPlanWriter::Write(const SplitPlan& plan) {
  progress_.Start(plan.filings);
  result_.continuation.setAside = book_.SetAside();
  bool first = true;
  std::size_t i = 0;
  for (; i < plan.files.size(); ++i) {
    if (control_.CheckRunState() != RUN_STATE_RUNNING) break;
    planned_ = static_cast<int>(i);
    if (KeepFile(plan.files[i])) continue;
    if (!WriteFile(plan.files[i], first)) break;
    first = false;
    if (control_.Running()) book_.PlannedDone(planned_);
  }
  wroteWhole_ = i == plan.files.size() && control_.Running();
  // A record whose files are all gone, or were never made, continued nothing worth a word.
  result_.continuation.continued =
      book_.Continuing() && result_.continuation.kept + result_.continuation.finished > 0;
  // The pace shown last is at most half a second old: the end says the whole run.
  progress_.ShowPace();
}

bool SplitPlanWriter::WriteFile(const PlannedFile& file, bool firstFile) {
  const SplitOperationRule& rule = OperationRule(request_.options.operation);
  file_ = &file;
  filedAhead_.clear();
  // After a size part that could not be made, no later part is tried: its
  // reason stands for them (a full disk does not empty itself).
  if (file.notMade) {
    RecordRowsWithoutFile(file);
    return true;
  }
  if (!partNotMade_) {
    QString errorText;
    // Size parts are numbered as they are made: a part cut mid-file moves the later ones on.
    const RunFile part{parts_ + 1, {}, {}, {}};
    const QString title =
        rule.SizeParts() ? rule.FileTitle(sourceTitle_, request_.options, part) : file.title;
    const QString fileName =
        rule.SizeParts() ? rule.FileName(request_.options, part) : file.fileName;
    if (rule.SizeParts()) ++parts_;
    // Continuing: the file the stopped run was writing is finished, not made again.
    const std::vector<RunRecordFile> made = book_.MadeFor(planned_);
    const bool reopened = !made.empty() && !made.back().finished && ReopenTarget(made.back(), file);
    if (!reopened && !CreateTarget(fileName, title, errorText)) {
      if (firstFile && !rule.FilePerFolder()) {
        result_.outcome.firstTargetFailed = true;
        control_.Tell(errorText);
        return false;
      }
      targetError_ = errorText;
      ++result_.outcome.targetsNotMade;
      if (rule.SizeParts()) {
        partNotMade_ = true;
        control_.Tell(errorText);
      }
    }
  }
  if (!target_.IsOpen() || partNotMade_) {
    RecordRowsNotMade(file, 0);
    return true;
  }
  // The one document larger than the limit is stored under the first row that lists it.
  bool oversizedRow = file.oversized;
  for (std::size_t i = 0; i < file.rows.size(); ++i) {
    // Write looked before the file was made; a stop since then lands before the first
    // row's first document, so a file made always has its row.
    if (i > 0 && control_.CheckRunState() != RUN_STATE_RUNNING) return false;
    // A part a misjudged estimate asked for could not be made: nothing more has a file.
    if (partNotMade_) {
      RecordRowsNotMade(file, i);
      return true;
    }
    const PlannedRow& row = file.rows[i];
    WriteRow(file, i, oversizedRow && !row.documents.empty());
    if (!row.documents.empty()) oversizedRow = false;
    copier_.Commit();
    fileRows_.push_back(rows_.Values());
  }
  // A stop question open at the file's end is answered first: No finishes the file.
  if (control_.CheckRunState() == RUN_STATE_RUNNING) FinishFile();
  return true;
}

void SplitPlanWriter::FinishFile() {
  if (finalTitle_.isEmpty() || !target_.IsOpen()) return;
  copier_.Commit();
  QString dropped;  // a title not changed leaves the file saying it is incomplete, which it is not:
                    // rare
  LNDatabase& database = target_.Manager().m_database;
  if (NotesGuard(dropped, [&] { return database.SetTitle(TextToLNString(finalTitle_)); }) &&
      NotesGuard(dropped, [&] { return database.CommitPending(); }) && !result_.run.files.empty()) {
    result_.run.files.back().title = finalTitle_;
    result_.run.files.back().complete = true;
    book_.Finished(target_.Path(), finalTitle_, fileRows_);
  }
  finalTitle_.clear();
}

void SplitPlanWriter::RecordRowsNotMade(const PlannedFile& file, std::size_t first) {
  for (std::size_t i = first; i < file.rows.size(); ++i) {
    const PlannedRow& row = file.rows[i];
    rows_.Finish(RUN_STATE_RUNNING);
    const auto failed = static_cast<std::int32_t>(row.documents.size());
    result_.outcome.failedItems += failed;
    progress_.Count(failed);
    if (!rows_.HasGrid()) continue;
    StatusRowValues values;
    values.nsfName = target_.Path();
    values.folderName = row.displayPath;
    values.itemCount = row.itemCount;
    values.filtered = row.filtered;
    values.failed = failed;
    rows_.Start(values);
    EndRowWithTargetError();
  }
}

void SplitPlanWriter::RecordRowsWithoutFile(const PlannedFile& file) {
  for (const PlannedRow& row : file.rows) {
    rows_.Finish(RUN_STATE_RUNNING);
    if (!rows_.HasGrid()) continue;
    StatusRowValues values;
    values.folderName = row.displayPath;
    values.itemCount = row.itemCount;
    values.filtered = row.filtered;
    rows_.Start(values);
    if (!row.notCopied.isEmpty()) {
      ++result_.outcome.foldersNotCopied;
      rows_.EndWithReason(row.notCopied);
    } else {
      rows_.FinishAs(QString(kStatusNoFileMade));
    }
  }
}

void SplitPlanWriter::WriteRow(const PlannedFile& file, std::size_t index, bool oversizedRow) {
  const PlannedRow& row = file.rows[index];
  rows_.Finish(RUN_STATE_RUNNING);
  row_ = index;
  displayPath_ = row.displayPath;
  if (statusText_ != nullptr) statusText_->SetWindowText(row.displayPath);
  // Continuing: documents a kept part holds are neither copied nor counted here.
  std::int32_t keptHere = 0;
  if (!kept_.empty()) {
    for (const NOTEID id : row.documents) keptHere += kept_.count(id) != 0 ? 1 : 0;
  }
  if (rows_.HasGrid()) {
    StatusRowValues values{target_.Path(), row.displayPath, row.itemCount - keptHere};
    values.filtered = row.filtered;
    rows_.Start(values);
  }
  // Made in the target even when the source's cannot be copied, as the user ticked it.
  copier_.SetFolder(row.notesName);
  if (!row.notCopied.isEmpty()) {
    ++result_.outcome.foldersNotCopied;
    rows_.EndWithReason(row.notCopied);
    return;
  }
  const std::size_t count = row.documents.size();
  std::size_t failed = 0;
  for (std::size_t i = 0; i < count; ++i) {
    if (control_.CheckRunState() != RUN_STATE_RUNNING) {
      // The source is held by another program: the rest of the row is not copied.
      if (source_.HeldElsewhere()) FailRest(i, count);
      break;
    }
    if (keptHere > 0 && kept_.count(row.documents[i]) != 0) {
      progress_.Count(1);
      continue;
    }
    source_.FollowChanges();
    const bool ok = WriteDocument(row.documents[i]);
    rows_.Count(ok ? STATUS_COL_PROCESSED : STATUS_COL_FAILED);
    if (!ok) {
      ++result_.outcome.failedItems;
      ++failed;
    }
    progress_.Count(1);
    if (partNotMade_) {
      // A part the limit asked for could not be made: the rest has no file to go to.
      FailRest(i + 1, count);
      EndRowWithTargetError();
      return;
    }
  }
  // Not one document of the row stands: its status says why, not "Completed".
  if (count > 0 && failed == count && control_.Running()) {
    rows_.EndWithReason(FolderNotReadStatus(failure_));
  } else if (oversizedRow && control_.Running()) {
    rows_.FinishAs(QString(kStatusOversized));
  }
}

void SplitPlanWriter::FailRest(std::size_t from, std::size_t count) {
  for (std::size_t i = from; i < count; ++i) {
    rows_.Count(STATUS_COL_FAILED);
    ++result_.outcome.failedItems;
  }
  if (count > from) progress_.Count(static_cast<std::int64_t>(count - from));
}

bool SplitPlanWriter::WriteDocument(NOTEID id) {
  if (filedAhead_.erase({row_, id}) != 0) return true;
  const bool sizeParts = OperationRule(request_.options.operation).SizeParts();
  // Checked as splits did before each document was stored once: the file's size before each one.
  if (sizeParts && sizeRule_.FileSizeOnly() && !MakeRoom(0)) return false;
  if (copier_.HasCopy(id)) {
    const bool filed = copier_.Copy(id, nullptr);
    failure_ = target_.LastFailure();
    return filed;
  }
  LNDocument document;
  bool ok = false;
  if (source_.ReadDocument(id, &document)) {
    ok = true;
    if (sizeParts && !sizeRule_.FileSizeOnly()) {
      LNINT64 bytes = 0;
      QString dropped;  // an unknown size counts as none: the estimate's own share still stands
      NotesGuard(dropped, [&] { return document.GetStoredSize(&bytes); });
      // A part that holds nothing takes any document.
      ok = !target_.Copies().Any() || MakeRoom(sizeRule_.Estimate().Cost(bytes, 1));
    }
    ok = ok && copier_.Copy(id, &document);
    if (ok) progress_.CountDocument();
    failure_ = target_.LastFailure();
  } else {
    failure_ = source_.LastFailure();
  }
  if (source_.HeldElsewhere() && document.IsNull()) {
    control_.Tell(QString(kMsgSourceHeldElsewhere).arg(QString::fromStdString(source_.FilePath())));
  }
  QString dropped;  // a read-only handle has nothing to lose at its close
  if (!document.IsNull()) NotesGuard(dropped, [&] { return document.Close(); });
  return ok;
}

bool SplitPlanWriter::MakeRoom(std::int64_t cost) {
  if (!OperationRule(request_.options.operation).SizeParts()) return true;
  if (target_.Below(sizeRule_.BelowBound(cost))) return true;
  // The rest of the planned file goes to a new part, with its own row.
  if (file_ != nullptr && !sizeRule_.FileSizeOnly()) FileAheadInto(*file_, row_);
  return StartNextPart();
}

void SplitPlanWriter::FileAheadInto(const PlannedFile& file, std::size_t afterRow) {
  const QString current = copier_.Folder();
  for (std::size_t r = afterRow + 1; r < file.rows.size(); ++r) {
    const PlannedRow& row = file.rows[r];
    if (!row.notCopied.isEmpty()) continue;
    bool opened = false;
    for (const NOTEID id : row.documents) {
      if (!copier_.HasCopy(id)) continue;
      if (!opened) copier_.SetFolder(row.notesName);
      opened = true;
      if (copier_.Copy(id, nullptr)) filedAhead_.insert({r, id});
    }
  }
  copier_.SetFolder(current);
}

bool SplitPlanWriter::StartNextPart() {
  QString errorText;
  fileRows_.push_back(rows_.Values());
  FinishFile();  // the part before is full: written whole
  ++parts_;
  const SplitOperationRule& rule = OperationRule(request_.options.operation);
  const RunFile part{parts_, {}, {}, {}};
  if (!CreateTarget(rule.FileName(request_.options, part),
                    rule.FileTitle(sourceTitle_, request_.options, part), errorText)) {
    ++result_.outcome.targetsNotMade;
    partNotMade_ = true;
    targetError_ = errorText;
    control_.Tell(errorText);
    return false;
  }
  rows_.ContinueIn(target_.Path(), displayPath_);
  copier_.SetFolder(copier_.Folder());
  return true;
}

bool SplitPlanWriter::CreateTarget(const QString& fileName, const QString& title, QString& errorText) {
  copier_.Commit();
  const TargetNumbering numbering =
      request_.options.copyPerFolder ? TargetNumbering::GLUED : TargetNumbering::PARENTHESIZED;
  // Titled as incomplete until its last document is in: a stopped or killed run leaves it so.
  const QString incomplete = TitleWithSuffix(title, QString(kTitleIncomplete));
  finalTitle_.clear();
  fileRows_.clear();
  // Recorded before the file appears: a kill any moment later leaves a file the record names.
  const auto claiming = [&](const QString& path) { book_.Claim(planned_, path, title); };
  if (!target_.Create(request_.options.targetFolder, fileName, incomplete, numbering, errorText,
                      claiming))
    return false;
  finalTitle_ = title;
  result_.run.files.push_back(SplitFileSummary{target_.Path(), incomplete});
  // Named only once a file is there: nothing was written to a folder that failed.
  if (result_.targetFolderUsed.isEmpty()) {
    const QString used = QFileInfo(target_.Path()).path();
    if (TargetFolderRenamed(request_.options.targetFolder, used)) result_.targetFolderUsed = used;
  }
  return true;
}

void SplitPlanWriter::EndRowWithTargetError() {
  rows_.EndWithReason(QString(kStatusTargetNotCreated).replace(kMsgErrorPlaceholder, targetError_));
}

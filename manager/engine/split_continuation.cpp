// SplitPlanWriter's part of continuing a stopped run: the files that run wrote whole kept,
// and the file it was writing opened again with what it holds (see split_plan_writer.h).
#include "manager/engine/split_plan_writer.h"

#include "manager/engine/split_operation.h"
#include "manager/notes/messages.h"

#include <QFileInfo>

#include <algorithm>
#include <string>
#include <unordered_map>

bool SplitPlanWriter::KeepFile(const PlannedFile& file) {
  kept_.clear();
  if (!book_.Continuing() || file.notMade) return false;
  std::vector<RunRecordFile> made = book_.MadeFor(planned_);
  if (made.empty()) return false;
  for (const RunRecordFile& part : made) {
    // A file written whole that is gone now: its documents are in no file; made again.
    if (part.finished && !QFileInfo::exists(book_.PathOf(part))) {
      book_.Forget(planned_);
      return false;
    }
  }
  // A file the earlier run could not make holds nothing: it is tried again.
  const bool anyFinished = std::any_of(made.begin(), made.end(),
                                       [](const RunRecordFile& part) { return part.finished; });
  bool whole = anyFinished && planned_ < book_.FilesDone();
  if (!whole) {
    // Parts written whole before the stop hold their documents: those are not copied again.
    // All of them there (a stop between the file's end and the record's): the file is done.
    for (const RunRecordFile& part : made) {
      if (!part.finished) continue;
      CSplitTarget reader(target_.Session(), target_.SamplePath());
      QString dropped;  // a part that does not open holds nothing to leave out
      if (!reader.Reopen(book_.PathOf(part), {part.title}, dropped, false)) continue;
      const std::unordered_map<std::string, NOTEID> held = reader.HeldUnids();
      reader.Close();
      for (const NOTEID id : file.documents) {
        if (held.count(source_.UnidOf(id)) != 0) kept_.insert(id);
      }
    }
    whole = made.back().finished && kept_.size() == file.documents.size();
  }
  // The parts written whole come first, their rows shown as kept; the rest follows them.
  const bool sizeParts = OperationRule(request_.options.operation).SizeParts();
  for (const RunRecordFile& part : made) {
    if (!part.finished) continue;
    ShowKept(part);
    if (sizeParts) ++parts_;
  }
  if (!whole) {
    copier_.NoteHeld(std::vector<NOTEID>(kept_.begin(), kept_.end()));
    return false;
  }
  std::int64_t filings = 0;
  for (const PlannedRow& row : file.rows)
    filings += static_cast<std::int64_t>(row.documents.size());
  progress_.Count(filings);
  copier_.NoteHeld(file.documents);
  kept_.clear();
  return true;
}

void SplitPlanWriter::ShowKept(const RunRecordFile& made) {
  const QString path = book_.PathOf(made);
  SplitFileSummary summary{path, made.title};
  summary.complete = true;
  summary.kept = true;
  result_.run.files.push_back(summary);
  ++result_.continuation.kept;
  for (StatusRowValues row : made.rows) {
    rows_.Finish(RUN_STATE_RUNNING);
    row.nsfName = path;
    result_.outcome.failedItems += row.failed;
    if (!rows_.HasGrid()) continue;
    rows_.Start(row);
    rows_.FinishAs(QString(kStatusKept));
  }
}

bool SplitPlanWriter::ReopenTarget(const RunRecordFile& made, const PlannedFile& file) {
  copier_.Commit();
  const QString path = book_.PathOf(made);
  const QString incomplete = TitleWithSuffix(made.title, QString(kTitleIncomplete));
  QString dropped;  // a file that cannot be used is left as it is; the run makes a new one
  finalTitle_.clear();
  fileRows_.clear();
  // Titled as written whole: a kill came after its last commit, before the record said so.
  if (!QFileInfo::exists(path) || !target_.Reopen(path, {incomplete, made.title}, dropped))
    return false;
  finalTitle_ = made.title;
  SplitFileSummary summary{path, incomplete};
  summary.continued = true;
  result_.run.files.push_back(summary);
  ++result_.continuation.finished;
  std::vector<NOTEID> held;
  for (const auto& [source, copy] : HeldOf(file)) {
    target_.Copies().Note(source, copy);
    held.push_back(source);
  }
  copier_.NoteHeld(held);
  return true;
}

std::vector<std::pair<NOTEID, NOTEID>> SplitPlanWriter::HeldOf(const PlannedFile& file) {
  std::vector<std::pair<NOTEID, NOTEID>> held;
  const std::unordered_map<std::string, NOTEID> unids = target_.HeldUnids();
  if (unids.empty()) return held;
  for (const NOTEID id : file.documents) {
    if (kept_.count(id) != 0) continue;
    const auto found = unids.find(source_.UnidOf(id));
    if (found != unids.end()) held.emplace_back(id, found->second);
  }
  return held;
}

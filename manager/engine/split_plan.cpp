#include "manager/engine/split_plan.h"

#include "manager/engine/date_filter.h"
#include "manager/engine/split_item.h"
#include "manager/engine/target_database.h"
#include "manager/engine/target_title.h"
#include "manager/notes/notes_guard.h"
#include "manager/notes/notes_text.h"
#include "manager/notes/nsf_file_manager.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace {

// One ticked folder as the source lists it.
struct SourceFolder {
  QString displayPath;
  QString notesName;
  QString itemText;
  std::vector<NOTEID> entries;  // in the folder's order
};

// The ids `notesName` lists in the source, in its order; none when it cannot be opened.
std::vector<NOTEID> ReadEntries(CVelmoraNSFFileManager& source, const QString& notesName) {
  std::vector<NOTEID> ids;
  LNViewFolder folder;
  if (!OpenSourceFolder(source, notesName, folder)) return ids;
  QString dropped;
  LNINT count = 0;
  NotesGuard(dropped, [&] { count = folder.GetEntryCount(); });
  LNVFEntry entry;
  if (count > 0 && NotesGuard(dropped, [&] { return folder.Goto(LNVFNAVIGATE_FIRST, &entry); })) {
    ids.reserve(static_cast<std::size_t>(count));
    for (LNINT i = 0; i < count && !entry.IsNull(); ++i) {
      ids.push_back(entry.GetNoteID());
      if (!NotesGuard(dropped, [&] { return folder.Goto(LNVFNAVIGATE_NEXT, &entry); })) break;
    }
  }
  NotesGuard(dropped, [&] { return folder.Close(); });
  return ids;
}

class Planner {
 public:
  Planner(const SplitRequest& request, const PlanEstimate& estimate, std::vector<LNNoteSummary> summaries,
          QString sourceTitle)
      : request_(request), estimate_(estimate), summaries_(std::move(summaries)), title_(std::move(sourceTitle)) {}

  SplitPlan Plan(const std::vector<SourceFolder>& folders) {
    switch (request_.options.operation) {
      case SPLIT_FOLDERS_MULTIPLE:
        for (const SourceFolder& folder : folders) {
          PlannedFile& file = NewFile(folder.itemText + QStringLiteral("_") + request_.options.sourceFileName,
                                      TargetTitle(title_, request_.options, 0, folder.notesName));
          std::unordered_set<NOTEID> stored;
          AddRow(file, folder, stored);
        }
        break;
      case SPLIT_BY_SIZE:
        PlanBySize(folders);
        break;
      default: {
        PlannedFile& file = NewFile(request_.options.sourceFileName, TargetTitle(title_, request_.options, 0, {}));
        std::unordered_set<NOTEID> stored;
        for (const SourceFolder& folder : folders) AddRow(file, folder, stored);
        break;
      }
    }
    for (const PlannedFile& file : plan_.files) {
      plan_.documents += static_cast<std::int64_t>(file.documents.size());
      for (const PlannedRow& row : file.rows) plan_.filings += static_cast<std::int64_t>(row.documents.size());
    }
    return std::move(plan_);
  }

 private:
  const LNNoteSummary* Summary(NOTEID id) const {
    const auto found = std::lower_bound(summaries_.begin(), summaries_.end(), id,
                                        [](const LNNoteSummary& s, NOTEID v) { return s.id < v; });
    return found != summaries_.end() && found->id == id ? &*found : nullptr;
  }

  // Whether the operation's ranges take the document (size and folder splits take all).
  bool Selected(const LNNoteSummary& summary) const {
    const ST_SPLIT_OPTIONS& options = request_.options;
    if (options.operation != SPLIT_BY_DATE && options.operation != SPLIT_BY_YEAR) return true;
    COleDateTime value(0.0);
    ConvertCreatedDate(summary.created, value);
    return options.operation == SPLIT_BY_DATE ? IsInDateRanges(value, options.dateRanges)
                                              : IsInYearRanges(value, options.yearRanges);
  }

  PlannedFile& NewFile(const QString& fileName, const QString& title) {
    PlannedFile file;
    file.fileName = fileName;
    file.title = title;
    file.estimatedBytes = estimate_.emptyFile;
    plan_.files.push_back(std::move(file));
    return plan_.files.back();
  }

  static PlannedRow& RowOf(PlannedFile& file, const SourceFolder& folder) {
    if (file.rows.empty() || file.rows.back().displayPath != folder.displayPath ||
        file.rows.back().notesName != folder.notesName) {
      file.rows.push_back(PlannedRow{folder.displayPath, folder.notesName, 0, 0, {}});
    }
    return file.rows.back();
  }

  // Files the folder's documents into `file`, storing those it does not hold yet.
  void AddRow(PlannedFile& file, const SourceFolder& folder, std::unordered_set<NOTEID>& stored) {
    PlannedRow& row = RowOf(file, folder);
    for (const NOTEID id : folder.entries) {
      ++row.itemCount;
      const LNNoteSummary* summary = Summary(id);
      if (summary != nullptr && !Selected(*summary)) {
        ++row.filtered;
        continue;
      }
      row.documents.push_back(id);
      file.estimatedBytes += estimate_.perFiling;
      if (stored.insert(id).second) {
        file.documents.push_back(id);
        file.estimatedBytes += estimate_.Document(summary != nullptr ? summary->storedBytes : 0);
      }
    }
  }

  // Parts in the folders' order: a document goes to the open part while the
  // part stays within the limit, else it opens the next one; a document
  // stored in an earlier part is filed there.
  void PlanBySize(const std::vector<SourceFolder>& folders) {
    const std::int64_t limit = request_.options.sizeLimit;
    std::unordered_map<NOTEID, std::size_t> partOf;
    const auto openPart = [&] {
      NewFile(request_.options.sourceFileName,
              TargetTitle(title_, request_.options, static_cast<int>(plan_.files.size()) + 1, {}));
    };
    openPart();
    for (const SourceFolder& folder : folders) {
      RowOf(plan_.files.back(), folder);
      for (const NOTEID id : folder.entries) {
        if (const auto found = partOf.find(id); found != partOf.end()) {
          PlannedFile& part = plan_.files[found->second];
          PlannedRow& row = RowOf(part, folder);
          ++row.itemCount;
          row.documents.push_back(id);
          part.estimatedBytes += estimate_.perFiling;
          continue;
        }
        const LNNoteSummary* summary = Summary(id);
        const std::int64_t bytes = estimate_.Document(summary != nullptr ? summary->storedBytes : 0) + estimate_.perFiling;
        if (!plan_.files.back().documents.empty() && plan_.files.back().estimatedBytes + bytes > limit) openPart();
        PlannedFile& part = plan_.files.back();
        PlannedRow& row = RowOf(part, folder);
        ++row.itemCount;
        row.documents.push_back(id);
        part.documents.push_back(id);
        part.estimatedBytes += bytes;
        part.oversized = part.estimatedBytes > limit;
        partOf.emplace(id, plan_.files.size() - 1);
      }
    }
  }

  const SplitRequest& request_;
  const PlanEstimate& estimate_;
  std::vector<LNNoteSummary> summaries_;
  QString title_;
  SplitPlan plan_;
};

}  // namespace

bool PlanSplit(const SplitRequest& request, CVelmoraNSFFileManager& source, const PlanEstimate& estimate,
               SplitPlan* plan, QString& error) {
  LNDatabase& database = source.m_database;
  std::vector<LNNoteSummary> summaries;
  if (!NotesGuard(error, [&] { return database.GetNoteSummaries(&summaries); })) return false;
  QString title;
  NotesGuard(error, [&] { title = LNStringToText(database.GetTitle()); });

  std::vector<SourceFolder> folders;
  for (const FolderSnapshotItem& item : request.folders.items) {
    if (!item.checked) continue;
    const SplitItemFolder resolved = ResolveSplitItem(item, request.folders);
    if (resolved.skipped) continue;
    SourceFolder folder{item.displayPath, resolved.notesName, item.text, {}};
    if (!resolved.copiedElsewhere) folder.entries = ReadEntries(source, resolved.notesName);
    folders.push_back(std::move(folder));
  }
  *plan = Planner(request, estimate, std::move(summaries), title).Plan(folders);
  return true;
}

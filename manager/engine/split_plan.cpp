#include "manager/engine/split_plan.h"

#include "manager/engine/date_filter.h"
#include "manager/engine/file_system.h"
#include "manager/engine/plan_documents.h"
#include "manager/engine/range_text.h"
#include "manager/engine/split_item.h"
#include "manager/engine/status_rows.h"
#include "manager/engine/target_database.h"
#include "manager/engine/target_names.h"
#include "manager/notes/messages.h"
#include "manager/notes/notes_guard.h"
#include "manager/notes/notes_text.h"
#include "manager/notes/nsf_file_manager.h"

#include <QStringList>

#include <algorithm>
#include <string>
#include <unordered_map>

namespace {

// One ticked folder as the source lists it.
struct SourceFolder {
  QString displayPath;
  QString notesName;
  QString itemText;
  std::vector<NOTEID> entries;  // in the folder's order
  QString notCopied;            // why its entries cannot be copied
};

// The lists of views the layer says select alike (LNViewFolder::GetSelectionKey):
// mail views such as "By Sender" and "($Inbox-Categorized1)" list the same
// documents, read once.
using SelectionLists = std::unordered_map<std::string, std::vector<NOTEID>>;

// Reads the ids `folder.notesName` lists in the source, in its order. A
// folder that cannot be read, or lists documents without columns to show
// them, is not copied: `notCopied` says why. False when the source has no
// view or folder of that name.
bool ReadEntries(CVelmoraNSFFileManager& source, SourceFolder& folder, SelectionLists& lists) {
  LNViewFolder view;
  QString unread;
  if (!OpenSourceFolder(source, folder.notesName, view, &unread)) {
    if (!unread.isEmpty()) folder.notCopied = FolderNotReadStatus(unread);
    return !unread.isEmpty();
  }
  // A key that cannot be read shares nothing: the view's own entries are read then.
  QString dropped;
  std::string key;
  NotesGuard(dropped, [&] { key = view.GetSelectionKey(); });
  const auto listed = key.empty() ? lists.end() : lists.find(key);
  if (listed != lists.end()) {
    LNINT columns = 0;
    NotesGuard(dropped, [&] { columns = view.GetColumnCount(); });
    if (columns > 0) {
      folder.entries = listed->second;
    } else if (!listed->second.empty()) {
      folder.notCopied = QString(kStatusNoColumns);
    }
    NotesGuard(dropped, [&] { return view.Close(); });
    return true;
  }
  LNINT count = 0;
  LNINT columns = 0;
  const bool readable = NotesGuard(unread, [&] {
    count = view.GetEntryCount();
    columns = view.GetColumnCount();
  });
  if (!readable) {
    folder.notCopied = FolderNotReadStatus(unread);
  } else if (columns == 0) {
    if (count > 0) folder.notCopied = QString(kStatusNoColumns);
  } else if (count > 0) {
    NotesGuard(dropped, [&] { return view.GetEntryIds(&folder.entries); });
  }
  if (readable && columns > 0 && !key.empty()) lists.emplace(std::move(key), folder.entries);
  NotesGuard(dropped, [&] { return view.Close(); });
  return true;
}

// Files, rows and documents of a plan, decided folder by folder.
class Planner {
 public:
  Planner(const SplitRequest& request, const PlanEstimate& estimate,
          std::vector<LNNoteSummary>&& summaries, QString sourceTitle)
      : request_(request),
        rule_(OperationRule(request.options.operation)),
        estimate_(estimate),
        sizeRule_(request.options.sizeLimit, estimate, request.options.copyPerFolder),
        copyEach_(request.options.copyPerFolder && !request.options.oneCopy),
        docs_(std::move(summaries),
              [this](const LNNoteSummary& summary) {
                return rule_.RangeOf(summary, request_.options);
              }),
        title_(std::move(sourceTitle)) {}

  // Every note's id, in id order.
  std::vector<NOTEID> EveryNote() const { return docs_.EveryNote(); }

  // Each folder's entries are let go once planned: a run of a million
  // documents holds the plan, not the plan and every folder's list.
  SplitPlan Plan(std::vector<SourceFolder>& folders, std::int64_t partBase) {
    const ST_SPLIT_OPTIONS& options = request_.options;
    partBase_ = partBase;
    const FileLayout layout = rule_.Layout(options);
    wholeRows_ = layout == FileLayout::OneFile || layout == FileLayout::FilePerFolder;
    switch (layout) {
      case FileLayout::FilePerFolder:
        for (SourceFolder& folder : folders) {
          NewFile(RunFile{0, folder.itemText, folder.notesName, {}});
          AddFolder(plan_.files.size() - 1, folder);
          plan_.files.back().notMade =
              !options.copyPerFolder && plan_.files.back().documents.empty();
          Release(folder);
        }
        break;
      case FileLayout::SizeParts:
        PlanBySize(folders);
        break;
      case FileLayout::FilePerRange:
        PlanByRange(folders);
        break;
      case FileLayout::OneFile:
        NewFile(RunFile{});
        for (SourceFolder& folder : folders) {
          AddFolder(0, folder);
          Release(folder);
        }
        break;
    }
    if (!options.copyPerFolder) plan_.numbering = TargetNumbering::PARENTHESIZED;
    for (PlannedFile& file : plan_.files) {
      if (!wholeRows_) {
        for (PlannedRow& row : file.rows) row.documents.shrink_to_fit();
      }
      plan_.documents += static_cast<std::int64_t>(file.documents.size());
      for (const PlannedRow& row : file.rows) plan_.filings += static_cast<std::int64_t>(row.documents.size());
    }
    plan_.notInAnyFile = docs_.NotInAnyFile();
    return std::move(plan_);
  }

 private:
  // A listed document the source has no note for is planned; the run counts it failed.
  static int RangeOf(const PlanDoc* doc) { return doc != nullptr ? doc->range : 0; }

  void NewFile(const RunFile& made) {
    PlannedFile file;
    file.fileName = rule_.FileName(request_.options, made);
    file.title = rule_.FileTitle(title_, request_.options, made);
    file.estimatedBytes = partBase_;
    plan_.files.push_back(std::move(file));
    rowFolder_.push_back(nullptr);
  }

  // The folder's row in `file`: its last one, since folders are planned one
  // after the other (each file notes the folder of its last row).
  PlannedRow& RowOf(std::size_t index, const SourceFolder& folder) {
    PlannedFile& file = plan_.files[index];
    if (rowFolder_[index] != &folder) {
      rowFolder_[index] = &folder;
      file.rows.push_back(PlannedRow{folder.displayPath, folder.notesName, 0, 0, {}, folder.notCopied});
      // A folder's one row takes at most all its entries: no growth, no slack.
      if (wholeRows_) file.rows.back().documents.reserve(folder.entries.size());
    }
    return file.rows.back();
  }

  // What storing a document and its filings adds to a file.
  std::int64_t Cost(const PlanDoc* summary) const {
    return estimate_.Cost(summary != nullptr ? summary->storedBytes : 0, docs_.Filings(summary));
  }

  // Files `id` into the folder's row of file `index`, storing it there when the file does not hold it yet.
  void File(std::size_t index, const SourceFolder& folder, NOTEID id, const PlanDoc* summary) {
    PlannedRow& row = RowOf(index, folder);
    PlannedFile& file = plan_.files[index];
    ++row.itemCount;
    row.documents.push_back(id);
    std::uint32_t& mark = docs_.FileMark(id, summary);
    // One copy per folder stores every filing as a copy of its own.
    if (mark == index + 1 && !copyEach_) {
      if (!docs_.CountsFilings()) file.estimatedBytes += estimate_.perFiling;
      return;
    }
    mark = static_cast<std::uint32_t>(index + 1);
    file.documents.push_back(id);
    file.estimatedBytes += Cost(summary);
  }

  void CountFiltered(std::size_t index, const SourceFolder& folder) {
    PlannedRow& row = RowOf(index, folder);
    ++row.itemCount;
    ++row.filtered;
  }

  // The folder's documents into file `index`, those of no range counted filtered.
  void AddFolder(std::size_t index, const SourceFolder& folder) {
    RowOf(index, folder);
    for (const NOTEID id : folder.entries) {
      const PlanDoc* summary = docs_.Find(id);
      if (RangeOf(summary) < 0) {
        CountFiltered(index, folder);
      } else {
        File(index, folder, id, summary);
      }
    }
  }

  // A file per range, named and titled after it; documents of no range are
  // counted filtered in the first file's row.
  void PlanByRange(std::vector<SourceFolder>& folders) {
    const ST_SPLIT_OPTIONS& options = request_.options;
    for (const QString& range : rule_.RangeTexts(options)) NewFile(RunFile{0, {}, {}, range});
    if (plan_.files.empty()) return;
    for (SourceFolder& folder : folders) {
      RowOf(0, folder);
      for (const NOTEID id : folder.entries) {
        const PlanDoc* summary = docs_.Find(id);
        const int range = RangeOf(summary);
        if (range < 0) {
          CountFiltered(0, folder);
        } else {
          File(static_cast<std::size_t>(range), folder, id, summary);
        }
      }
      Release(folder);
    }
  }

  // Parts in the folders' order: a document goes to the open part while the
  // part stays within the limit, else it opens the next one; a document
  // stored in an earlier part is filed there. A document larger than the
  // limit has a part of its own.
  void PlanBySize(std::vector<SourceFolder>& folders) {
    const std::int64_t limit = request_.options.sizeLimit;
    const auto openPart = [&] {
      NewFile(RunFile{static_cast<int>(plan_.files.size()) + 1, {}, {}, {}});
    };
    for (const SourceFolder& folder : folders) docs_.CountFilings(folder.entries);
    openPart();
    for (SourceFolder& folder : folders) {
      // A folder without entries still gets its row, in the open part.
      if (folder.entries.empty()) RowOf(plan_.files.size() - 1, folder);
      for (const NOTEID id : folder.entries) {
        const PlanDoc* summary = docs_.Find(id);
        if (const std::uint32_t mark = docs_.FileMark(id, summary); mark != 0) {
          File(mark - 1, folder, id, summary);
          continue;
        }
        const PlannedFile& open = plan_.files.back();
        if (!open.documents.empty() && (open.oversized || !sizeRule_.Fits(open.estimatedBytes, Cost(summary))))
          openPart();
        File(plan_.files.size() - 1, folder, id, summary);
        PlannedFile& part = plan_.files.back();
        part.oversized = part.estimatedBytes > limit;
      }
      Release(folder);
    }
  }

  static void Release(SourceFolder& folder) { std::vector<NOTEID>().swap(folder.entries); }

  const SplitRequest& request_;
  const SplitOperationRule& rule_;
  const PlanEstimate& estimate_;
  const PartSizeRule sizeRule_;
  const bool copyEach_;       // one copy per folder: each filing is a copy of its own
  std::int64_t partBase_ = 0;  // what every file holds before its first document
  PlanDocuments docs_;
  std::vector<const SourceFolder*> rowFolder_;  // per file: the folder of its last row
  bool wholeRows_ = false;                      // each folder has one row, in one file
  QString title_;
  SplitPlan plan_;
};

// What every file of a run holds before its first document: the empty
// target, the source's access list and the folders' designs.
std::int64_t PartBaseBytes(const PlanEstimate& estimate, const std::vector<LNAclEntry>& acl,
                           std::size_t folders) {
  constexpr std::int64_t kAclEntryBytes = 48;  // its row and its share of a page
  constexpr std::int64_t kDesignBytes = 512;   // a folder's design row and its name's index entry
  std::int64_t bytes = estimate.emptyFile + static_cast<std::int64_t>(folders) * kDesignBytes;
  for (const LNAclEntry& entry : acl) bytes += kAclEntryBytes + static_cast<std::int64_t>(entry.name.size());
  return bytes;
}

bool Overlap(const ST_SPLIT_DATE_RANGE& a, const ST_SPLIT_DATE_RANGE& b) {
  return !(a.to < b.from) && !(b.to < a.from);
}

bool Overlap(const ST_SPLIT_YEAR_RANGE& a, const ST_SPLIT_YEAR_RANGE& b) {
  return a.from <= b.to && b.from <= a.to;
}

template <typename Range>
void AddOverlaps(const QList<Range>& ranges, QStringList& warnings) {
  for (qsizetype i = 0; i < ranges.size(); ++i) {
    for (qsizetype j = i + 1; j < ranges.size(); ++j) {
      if (Overlap(ranges[i], ranges[j]))
        warnings.append(
            QString(kPlanRangesOverlap).arg(RangeText(ranges[i]), RangeText(ranges[j])));
    }
  }
}

void AddPlanWarnings(const SplitRequest& request, std::int64_t sourceBytes, SplitPlan& plan) {
  const ST_SPLIT_OPTIONS& options = request.options;
  if (options.operation == SplitOperation::ByDate) AddOverlaps(options.dateRanges, plan.warnings);
  if (options.operation == SplitOperation::ByYear) AddOverlaps(options.yearRanges, plan.warnings);
  if (OperationRule(options.operation).Ranged() && plan.documents == 0)
    plan.warnings.append(QString(kPlanRangesHoldNothing));
  std::int64_t bytes = 0;
  for (const PlannedFile& file : plan.files) bytes += file.notMade ? 0 : file.estimatedBytes;
  constexpr std::int64_t kMB = 1024 * 1024;
  if (sourceBytes > 0 && bytes > 2 * sourceBytes) {
    plan.warnings.append(
        QString(kPlanMuchLarger).arg((bytes + kMB / 2) / kMB).arg((sourceBytes + kMB / 2) / kMB));
  }
}

}  // namespace

bool PlanSplit(const SplitRequest& request, CVelmoraNSFFileManager& source, const PlanEstimate& estimate,
               SplitPlan* plan, QString& error, const std::function<bool()>& stop) {
  LNDatabase& database = source.m_database;
  std::vector<LNNoteSummary> summaries;
  if (!NotesGuard(error, [&] { return database.GetNoteSummaries(&summaries); })) return false;
  QString title;
  NotesGuard(error, [&] { title = LNStringToText(database.GetTitle()); });

  // Made first: the summaries give way to the planner's compact list before
  // the folders are read.
  Planner planner(request, estimate, std::move(summaries), title);
  SelectionLists lists;
  std::vector<SourceFolder> folders;
  for (const FolderSnapshotItem& item : request.folders.items) {
    if (stop && stop()) break;
    if (!item.checked) continue;
    const SplitItemFolder resolved = ResolveSplitItem(item, request.folders);
    if (resolved.skipped) continue;
    SourceFolder folder{item.displayPath, resolved.notesName, item.text, {}, {}};
    const bool read = !resolved.copiedElsewhere && ReadEntries(source, folder, lists);
    // A path node that is no folder of the source (the grouping node "Folders",
    // a level above real folders), or whose folder another item copies, holds
    // no document of its own: it gets no folder and no row, unless one copy
    // per folder makes it as it always did.
    if (!read && item.notesName.isEmpty() && !request.options.copyPerFolder) continue;
    folders.push_back(std::move(folder));
  }
  lists.clear();
  std::vector<LNAclEntry> acl;
  QString dropped;  // an access list that cannot be read gives the parts a one-entry list
  NotesGuard(dropped, [&] { return database.GetAcl(&acl); });
  const std::int64_t partBase = PartBaseBytes(estimate, acl, folders.size());
  const SplitOperationRule& rule = OperationRule(request.options.operation);
  if (rule.Layout(request.options) == FileLayout::SizeParts) {
    const std::int64_t least = SmallestSizeLimit(estimate, partBase);
    if (request.options.sizeLimit < least) {
      error =
          Translated(kMsgSizeBelowPartBase).replace(kMsgCountPlaceholder, QString::number(least));
      return false;
    }
  }
  *plan = planner.Plan(folders, partBase);
  AddPlanWarnings(request, GetFileSize64(request.options.sourcePath), *plan);
  return true;
}

SplitPlan PlanSummaries(const SplitRequest& request, const PlanEstimate& estimate,
                        std::vector<LNNoteSummary> summaries, const QString& title,
                        const QString& rowName) {
  Planner planner(request, estimate, std::move(summaries), title);
  std::vector<SourceFolder> folders(1);
  folders[0] = SourceFolder{rowName, rowName, rowName, planner.EveryNote(), {}};
  SplitPlan plan = planner.Plan(folders, PartBaseBytes(estimate, {}, folders.size()));
  AddPlanWarnings(request, GetFileSize64(request.options.sourcePath), plan);
  return plan;
}

bool NeedsFolderMembership(const ST_SPLIT_OPTIONS& options, bool someFolders) {
  return OperationRule(options.operation).Id() == SPLIT_FOLDERS_SINGLE ||
         OperationRule(options.operation).FilePerFolder() || options.copyPerFolder || someFolders;
}

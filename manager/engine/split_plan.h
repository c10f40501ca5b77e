// SplitPlan: which file each document of a run goes to, and which folders it
// is filed in there, decided before anything is written.
//
// PlanSplit reads the ticked items of the request and the source's entries:
// the ids each view or folder lists, and each document's creation time and
// stored bytes. No document is opened. Each document is stored once per
// file: once across the whole run for size, date, year and single-file
// splits, and in the file of every ticked folder that holds it for one file
// per folder. A row is one folder's share of one file, as the status grid
// shows it.
//
// Size parts are cut by an estimate that is never below what a document adds
// to a file, so that the run can follow the plan and keep every part within
// the limit.
//
// Thread: a plan is a plain value; PlanSplit runs on the calling thread,
// which must be attached to Notes, and reads the source only.
#pragma once

#include "manager/engine/split_request.h"
#include "manager/engine/split_size_rule.h"
#include "manager/engine/target_names.h"
#include "platform/lcppn/lcppn.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <vector>

class CVelmoraNSFFileManager;

struct PlannedRow {
  QString displayPath;  // the folder's levels joined by "\"
  QString notesName;    // the view or folder it is filed in, in the target
  std::int32_t itemCount = 0;   // entries the folder lists, for this file
  std::int32_t filtered = 0;    // left out by the ranges
  std::vector<NOTEID> documents;  // filed in this file, in the folder's order
  // Why the folder's documents are not copied (it could not be read, or its
  // design has no columns); empty when they are.
  QString notCopied;
};

struct PlannedFile {
  QString fileName;  // the name the target is made for; a taken name gets a number
  QString title;
  std::vector<NOTEID> documents;      // each stored once, in copy order
  std::int64_t estimatedBytes = 0;    // what the file is expected to take at most
  bool oversized = false;             // one document larger than a size split's limit
  // A folder's own file that would hold no document: not made, its rows say so.
  bool notMade = false;
  std::vector<PlannedRow> rows;
};

struct SplitPlan {
  std::vector<PlannedFile> files;
  TargetNumbering numbering = TargetNumbering::GLUED;  // how a taken name is numbered
  std::int64_t documents = 0;  // documents stored, over all files
  std::int64_t filings = 0;    // folder entries written, over all files
  std::int64_t notInAnyFile = 0;  // source documents no file stores
  // What the user should know before saying yes: overlapping ranges, ranges
  // without a document, files much larger than the source.
  QStringList warnings;
};

// Plans `request` over the open `source`. False with `error` when the source
// could not be read, or a size limit is below what every part holds; an item whose view or folder cannot be opened is planned
// empty (the run reports it when it comes to it).
// `stop`, when given, is read between folders:
// once it is true the plan ends early (a run being stopped writes nothing more).
bool PlanSplit(const SplitRequest& request, CVelmoraNSFFileManager& source, const PlanEstimate& estimate,
               SplitPlan* plan, QString& error, const std::function<bool()>& stop = {});

// Plans `request` over documents known only by their summaries (a source whose folder
// membership is not read): every document in one row named `rowName`, in id order.
// For the operations that do not need what the folders list (NeedsFolders).
SplitPlan PlanSummaries(const SplitRequest& request, const PlanEstimate& estimate,
                        std::vector<LNNoteSummary> summaries, const QString& title,
                        const QString& rowName);

// Whether a split of `options` needs to know which documents each folder holds: a split by
// folders, one copy per folder, or one of only some of the folders (`someFolders`).
bool NeedsFolderMembership(const ST_SPLIT_OPTIONS& options, bool someFolders);

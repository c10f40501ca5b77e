// PlanTable: the plan of a split as the administrator reads it, one row per file
// (path, title, documents, megabytes, folders), the documents no file takes, the
// warnings and the totals. quendra-split --plan prints it, --plan --json writes it
// and the window's preview shows it, so all three say the same.
//
// Thread: plain values and functions of values.
#pragma once

#include "manager/engine/split_plan.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

struct PlanTableRow {
  QString path;  // where the file would be made (as PlannedPaths gives it)
  QString title;
  std::int64_t documents = 0;
  std::int64_t estimatedBytes = 0;
  QStringList folders;     // the folders filed into it that take a document, in plan order
  bool made = true;        // false: a folder's file without a document, not made
  bool oversized = false;  // one document larger than a size split's limit
};

struct PlanTable {
  std::vector<PlanTableRow> rows;
  std::int64_t filesMade = 0;
  std::int64_t documents = 0;     // stored, over all files made
  std::int64_t notInAnyFile = 0;  // source documents no file stores
  // One for each file made that would hold no document, then the plan's own
  // (overlapping ranges, ranges without a document, output much larger than the source).
  QStringList warnings;
};

// `paths` as PlannedPaths gives them; a missing path falls back to the file's name.
PlanTable MakePlanTable(const SplitPlan& plan, const QStringList& paths);

// The table's warnings as the user reads them: in the user's language (the table keeps
// them in English, as the JSON writes them).
QStringList ShownPlanWarnings(const PlanTable& table);

// Megabytes with one decimal, at least "0.1" for a file that takes any byte.
QString MegabytesText(std::int64_t bytes);

// What a row's last column says: its folders, or why it is not made, and a note
// for a part holding one oversized document; in the user's language.
QString PlanRowNote(const PlanTableRow& row);

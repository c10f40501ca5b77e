// The plan of a split as text and JSON, as quendra-split --plan prints and
// writes it (the window's preview shows the same PlanTable).
//
// Thread: plain functions of values.
#pragma once

#include "manager/engine/split_plan.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// The paths the plan's files would be made at in `targetFolder` (taken names
// numbered as the run numbers them); nothing is made.
QStringList PlannedPaths(const SplitPlan& plan, const QString& targetFolder);

// The plan as aligned text columns (PlanTable): a heading "File  Title  Documents
// MB  Folders", one row per file (a folder's file without a document says "not made,
// ..." in its last column), "Documents in no file: N", the warnings, then "F files,
// N documents" (the files made), in the user's language. `paths` as PlannedPaths gives them.
QStringList PlanLines(const SplitPlan& plan, const QStringList& paths);

// The same as JSON: {"files": [{"path", "title", "documents", "estimatedBytes",
// "megabytes", "folders", "made", "oversized"}], "filesMade", "documents",
// "notInAnyFile", "warnings"}.
QByteArray PlanJson(const SplitPlan& plan, const QStringList& paths);

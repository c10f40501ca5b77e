// The plan of a split as text, the same in quendra-split --plan and the
// window's preview: one line per file the run would make, then the totals.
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

// "PATH: N documents, B bytes estimated, folders: A, B" per file ("PATH: not
// made, ..." for a folder's file without a document), a warning for each
// file that would hold no document, the plan's own warnings, then "F files,
// N documents" (the files made). `paths` as PlannedPaths gives them.
QStringList PlanLines(const SplitPlan& plan, const QStringList& paths);

// The same as JSON: {"files": [{"path", "title", "documents", "estimatedBytes",
// "folders", "made", "oversized"}], "filesMade", "documents", "notInAnyFile",
// "warnings"}.
QByteArray PlanJson(const SplitPlan& plan, const QStringList& paths);

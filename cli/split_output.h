// What quendra-split writes after a run: the grid as a table, the JSON
// summary and the HTML report.
#pragma once

#include "manager/engine/split_outcome.h"
#include "manager/engine/status_grid_model.h"

#include <QString>

#include <cstdint>
#include <cstdio>

struct SplitRunSummary {
  QString operationText;
  QString source;
  QString targetFolder;
  bool stopped = false;
  std::int64_t failedItems = 0;
  std::int64_t notInAnyTarget = -1;  // -1: unknown, left out of the JSON
  std::int64_t sourceDocuments = -1;  // -1: unknown, left out of the JSON
  QString targetFolderUsed;  // set when the target folder's name had to be changed
  SplitRunRecord run;        // the files made and the run's time
  bool continued = false;    // the run continued a stopped run of the same request
};

void PrintStatusTable(const CStatusGridModel& grid, std::FILE* out);
// Each false with `errorText` naming the file and the reason; no partial file stays.
bool WriteSplitJson(const QString& path, const SplitRunSummary& summary, const CStatusGridModel& grid,
                    QString& errorText);
bool WriteSplitReport(const QString& path, const SplitRunSummary& summary, const CStatusGridModel& grid,
                      QString& errorText);

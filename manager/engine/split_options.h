// The split options record and its range records.
//
// Everything here is a value: ST_SPLIT_OPTIONS holds its range lists, and a
// copy of the record is a whole, independent request. A split reads only the
// range list of its operation (dates for SPLIT_BY_DATE, years for
// SPLIT_BY_YEAR); the other list may hold anything.
#pragma once

#include "manager/engine/ole_date_time.h"
#include "manager/engine/split_operation.h"

#include <QList>
#include <QString>

#include <cstdint>

// The source's file name with its extension: the base of the target names.
QString SourceFileName(const QString& sourcePath);

struct ST_SPLIT_DATE_RANGE {
  COleDateTime from;  // first day of the range
  COleDateTime to;    // last day of the range

  bool operator==(const ST_SPLIT_DATE_RANGE&) const = default;
};

struct ST_SPLIT_YEAR_RANGE {
  std::int32_t from = 0;  // first year
  std::int32_t to = 0;    // last year

  bool operator==(const ST_SPLIT_YEAR_RANGE&) const = default;
};

using SplitDateRangeList = QList<ST_SPLIT_DATE_RANGE>;
using SplitYearRangeList = QList<ST_SPLIT_YEAR_RANGE>;

struct ST_SPLIT_OPTIONS {
  QString sourcePath;      // full path of the source file
  QString targetFolder;    // where the target files are created; the run's only copy
  SplitOperation operation = SplitOperation::BySize;
  std::int64_t sizeLimit = 0;  // bytes; read by SPLIT_BY_SIZE only
  QString sourceFileName;  // source file name with extension, base of the target names
  SplitDateRangeList dateRanges;  // read by SPLIT_BY_DATE only
  SplitYearRangeList yearRanges;  // read by SPLIT_BY_YEAR only
  // A document already copied into the current target file is not copied
  // again: its copy is filed into the next folder too.
  bool oneCopy = false;
  // Each ticked folder copies its documents again, into the file the run is
  // writing when it comes to them, and a size part is checked before each
  // document: how splits worked before each document was stored once.
  bool copyPerFolder = false;
  // SPLIT_BY_DATE and SPLIT_BY_YEAR: a file for each range, holding that
  // range's documents (the first range that takes one, when they overlap).
  bool filePerRange = false;
};

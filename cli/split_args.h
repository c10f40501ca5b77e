// The words of `quendra-split SOURCE TARGET --by MODE ...` as a record, and
// the checks the operation page makes before a split may start.
#pragma once

#include "manager/engine/split_options.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

struct SplitArgs {
  QString source;
  QString targetFolder;
  std::optional<SplitOperation> operation;  // --by
  std::int64_t sizeLimit = 0;           // --limit, in bytes
  QList<ST_SPLIT_DATE_RANGE> dateRanges;  // --range with --by date
  QList<ST_SPLIT_YEAR_RANGE> yearRanges;  // --range with --by year
  QStringList folders;                  // --folder, levels joined by "\"
  bool subFolders = true;               // false with --no-subfolders
  bool oneCopy = false;                 // --one-copy
  bool copyPerFolder = false;           // --copy-per-folder
  bool filePerRange = false;            // --file-per-range
  bool planOnly = false;                // --plan: print the plan, make nothing
  QString reportPath;
  QString jsonPath;
  bool quiet = false;
};

enum class ParseResult { Ok, Refused, Usage };

// Parses the words after the program name. Otherwise `error` says why: a
// usage error, or a range whose ends are out of order, refused with the
// range dialogs' texts.
ParseResult ParseSplitArgs(const QStringList& words, SplitArgs& args, QString& error);

// The split's options as the operation page sets them from these words.
ST_SPLIT_OPTIONS SplitOptionsOf(const SplitArgs& args);

// The size limit, as "N" bytes or with a unit B, KB, MB or GB (1024-based).
// -1 when the text is not such a number.
std::int64_t ParseSizeLimit(const QString& text);

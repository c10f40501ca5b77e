// The status rows a split writes: one per processed folder (and per further
// size part), with the target, the folder, four counts and a status that is
// "Running" until the row is finished as "Completed" or stopped. The run keeps
// each row's values itself (StatusRowValues) and only writes them: nothing
// here reads a grid.
#pragma once

#include "manager/engine/status_grid.h"
#include "manager/engine/status_row_styler.h"
#include "manager/notes/messages.h"
#include "manager/notes/run_state.h"

#include <QStringList>

#include <cstdint>

enum : int {
  STATUS_COL_NSF_NAME = 0,
  STATUS_COL_FOLDER_NAME = 1,
  STATUS_COL_ITEM_COUNT = 2,
  STATUS_COL_PROCESSED = 3,
  STATUS_COL_FILTERED = 4,
  STATUS_COL_FAILED = 5,
  STATUS_COL_STATUS = 6,
  STATUS_COLUMN_COUNT = 7,
};

inline constexpr const char* kStatusColumnTitles[STATUS_COLUMN_COUNT] = {
    QT_TRANSLATE_NOOP("Messages", "NSF Name"),
    QT_TRANSLATE_NOOP("Messages", "Folder Name"),
    QT_TRANSLATE_NOOP("Messages", "Item Count"),
    QT_TRANSLATE_NOOP("Messages", "Processed Items"),
    QT_TRANSLATE_NOOP("Messages", "Filtered Items"),
    QT_TRANSLATE_NOOP("Messages", "Failed Items"),
    QT_TRANSLATE_NOOP("Messages", "Status"),
};
// The titles as the rows keep them (English), and as the window, the report and the
// terminal show them (in the user's language).
QStringList StatusColumnTitles();
QStringList ShownStatusColumnTitles();

inline constexpr const char* kStatusRunning = QT_TRANSLATE_NOOP("Messages", "Running");
inline constexpr const char* kStatusCompleted = QT_TRANSLATE_NOOP("Messages", "Completed");

// A status as the rows keep it (English, as the JSON writes it) in the user's language,
// the reasons filled into it included; a text of no known status stays as it is.
QString ShownStatus(const QString& status);

struct StatusRowValues {
  QString nsfName;     // full path of the target file
  QString folderName;  // display path of the folder
  std::int32_t itemCount = 0;
  std::int32_t processed = 0;
  std::int32_t filtered = 0;
  std::int32_t failed = 0;
};

// The status of a folder whose entries could not be read: "Not copied: <reason>".
inline QString FolderNotReadStatus(const QString& reason) {
  return QString(kStatusFolderNotRead).replace(kMsgErrorPlaceholder, reason);
}

// Reset, then data columns 0..5 and status column 6.
void PrepareStatusRowStyler(CStatusRowStyler& styler);

// Appends a "Running" row with `values`, scrolls to it and paints it as
// running. STATUSROW_NULL (and nothing shown) when the grid gives no row.
StatusRow CreateStatusRow(IStatusGrid& grid, const StatusRowValues& values, CStatusRowStyler& styler);

// Finishes a running `row`: "Process stoped by user." when runState is
// RUN_STATE_STOP, else "Completed", coloured accordingly. Nothing without a row.
void FinishStatusRow(IStatusGrid& grid, StatusRow row, std::int32_t runState,
                     const CStatusRowStyler& styler);

// Ends `row` with `reason` as its status, coloured as a stopped row: a folder whose
// documents were not copied. Nothing without a row.
void EndRowWithReason(IStatusGrid& grid, StatusRow row, const QString& reason,
                      const CStatusRowStyler& styler);

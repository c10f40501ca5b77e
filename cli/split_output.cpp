/*
 * Turns the status grid and the run summary into three outputs: an aligned text table, an indented
 * JSON object and an HTML report. The table reads only the grid and cleans its cells for the
 * terminal. The JSON joins grid rows with summary fields and keeps the values as stored, and the
 * report is left to the engine's exporter. The functions share no state and only read the grid and
 * summary, so their order does not matter.
 */
#include "cli/split_output.h"

#include "cli/terminal_text.h"
#include "manager/engine/output_file.h"
#include "manager/engine/report_export.h"
#include "manager/engine/status_rows.h"
#include "manager/notes/messages.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <vector>

void PrintStatusTable(const CStatusGridModel& grid, std::FILE* out) {
  const int columns = grid.GetColumnCount();
  std::vector<QStringList> lines;
  QStringList titles;
  const QStringList shownTitles = ShownStatusColumnTitles();
  // A column past the end of the shown titles takes the grid's own title, so each line holds
  // exactly `columns` cells, as the unchecked indexing below requires.
  for (int c = 0; c < columns; ++c)
    titles.append(c < shownTitles.size() ? shownTitles.at(c) : grid.GetColumnTitle(c));
  lines.push_back(titles);
  for (StatusRow row : grid.GetRows()) {
    QStringList cells;
    for (int c = 0; c < columns; ++c) {
      const QString value = grid.GetCellValue(row, c).toString();
      // Cleaned before the widths are measured, so dropped characters do not count, and a line
      // feed inside a cell cannot break the row.
      cells.append(TerminalText(c == STATUS_COL_STATUS ? ShownStatus(value) : value));
    }
    lines.push_back(cells);
  }
  std::vector<qsizetype> widths(static_cast<std::size_t>(columns), 0);
  for (const QStringList& line : lines) {
    for (int c = 0; c < columns; ++c) {
      widths[static_cast<std::size_t>(c)] = std::max(widths[static_cast<std::size_t>(c)], line[c].size());
    }
  }
  for (const QStringList& line : lines) {
    QString text;
    for (int c = 0; c < columns; ++c) {
      // Relies on the count columns being neighbours in the column order. Right alignment lines up
      // their digits: at width 5, "42" gets three spaces before it.
      const bool count = c >= STATUS_COL_ITEM_COUNT && c <= STATUS_COL_FAILED;
      const int width = static_cast<int>(widths[static_cast<std::size_t>(c)]);
      text += count ? line[c].rightJustified(width) : line[c].leftJustified(width);
      if (c + 1 < columns) text += QStringLiteral("  ");
    }
    std::fprintf(out, "%s\n", text.trimmed().toUtf8().constData());
  }
}

bool WriteSplitJson(const QString& path, const SplitRunSummary& summary, const CStatusGridModel& grid,
                    QString& errorText) {
  QJsonArray rows;
  for (StatusRow row : grid.GetRows()) {
    // A cell that is empty or not a number becomes 0 here.
    auto count = [&](int column) { return grid.GetCellValue(row, column).toInt(); };
    rows.append(QJsonObject{
        {QStringLiteral("nsfName"), grid.GetCellValue(row, STATUS_COL_NSF_NAME).toString()},
        {QStringLiteral("folderName"), grid.GetCellValue(row, STATUS_COL_FOLDER_NAME).toString()},
        {QStringLiteral("itemCount"), count(STATUS_COL_ITEM_COUNT)},
        {QStringLiteral("processed"), count(STATUS_COL_PROCESSED)},
        {QStringLiteral("filtered"), count(STATUS_COL_FILTERED)},
        {QStringLiteral("failed"), count(STATUS_COL_FAILED)},
        {QStringLiteral("status"), grid.GetCellValue(row, STATUS_COL_STATUS).toString()},
    });
  }
  QJsonObject root{
      {QStringLiteral("operation"), summary.operationText},
      {QStringLiteral("source"), summary.source},
      {QStringLiteral("targetFolder"), summary.targetFolder},
      {QStringLiteral("targetFolderUsed"),
       summary.targetFolderUsed.isEmpty() ? summary.targetFolder : summary.targetFolderUsed},
      {QStringLiteral("stopped"), summary.stopped},
      {QStringLiteral("failedItems"), static_cast<qint64>(summary.failedItems)},
      {QStringLiteral("rows"), rows},
  };
  if (summary.continued) root.insert(QStringLiteral("continued"), true);
  // Zero is a known count and is written, so a reader must take a missing key as unknown, not as
  // 0.
  if (summary.notInAnyTarget >= 0)
    root.insert(QStringLiteral("notInAnyTarget"), static_cast<qint64>(summary.notInAnyTarget));
  if (summary.sourceDocuments >= 0)
    root.insert(QStringLiteral("sourceDocuments"), static_cast<qint64>(summary.sourceDocuments));
  // A negative time leaves out both keys, so `files` does not appear without `runMilliseconds`. A
  // timed run without files gives an empty array.
  if (summary.run.milliseconds >= 0) {
    QJsonArray files;
    for (const SplitFileSummary& file : summary.run.files) {
      files.append(QJsonObject{{QStringLiteral("path"), file.path},
                               {QStringLiteral("title"), file.title},
                               {QStringLiteral("documents"), static_cast<qint64>(file.documents)},
                               {QStringLiteral("bytes"), static_cast<qint64>(file.bytes)},
                               {QStringLiteral("status"), FileStatusText(file)}});
    }
    root.insert(QStringLiteral("files"), files);
    root.insert(QStringLiteral("runMilliseconds"), static_cast<qint64>(summary.run.milliseconds));
  }
  return WriteOutputFile(path, QJsonDocument(root).toJson(QJsonDocument::Indented), errorText);
}

// Passes on the requested folder, not `targetFolderUsed`, and neither the stopped flag nor the
// summary's own counts.
bool WriteSplitReport(const QString& path, const SplitRunSummary& summary, const CStatusGridModel& grid,
                      QString& errorText) {
  return WriteStatusReport(path, grid, summary.source, summary.targetFolder, summary.operationText,
                           &errorText, &summary.run);
}

/*
 * Works out the paths a plan's files would get and prints the plan as aligned text or as JSON. The
 * list from PlannedPaths runs parallel to plan.files, and PlanLines and PlanJson hand it on to
 * MakePlanTable, which pairs path and file by index. Both take their rows, totals and warnings
 * from that table; the text form translates its headings, notes and warnings, while the JSON form
 * keeps fixed keys and the table's own warning texts.
 */
#include "manager/engine/plan_text.h"

#include "manager/engine/plan_table.h"
#include "manager/engine/target_names.h"
#include "manager/notes/messages.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <array>

// The names to be made are collected first and numbered together, then dealt out again in plan
// order. With files A, B (not made) and C, `made` holds A and C; the result is the path of A, the
// bare name of B and the path of C.
QStringList PlannedPaths(const SplitPlan& plan, const QString& targetFolder) {
  QStringList names;
  names.reserve(static_cast<qsizetype>(plan.files.size()));
  QStringList made;
  for (const PlannedFile& file : plan.files) {
    if (!file.notMade) made.append(file.fileName);
  }
  // A file not made claims no name; its line names it as it is planned.
  const QStringList madePaths = PlannedTargetPaths(targetFolder, made, plan.numbering);
  QStringList paths;
  // Counts made files, so it falls behind the place in plan.files after each file that is not
  // made.
  qsizetype next = 0;
  for (const PlannedFile& file : plan.files)
    paths.append(file.notMade ? file.fileName : madePaths.value(next++));
  return paths;
}

QByteArray PlanJson(const SplitPlan& plan, const QStringList& paths) {
  const PlanTable table = MakePlanTable(plan, paths);
  QJsonArray files;
  for (const PlanTableRow& row : table.rows) {
    files.append(
        QJsonObject{{QStringLiteral("path"), row.path},
                    {QStringLiteral("title"), row.title},
                    {QStringLiteral("documents"), static_cast<qint64>(row.documents)},
                    {QStringLiteral("estimatedBytes"), static_cast<qint64>(row.estimatedBytes)},
                    {QStringLiteral("megabytes"), MegabytesText(row.estimatedBytes).toDouble()},
                    {QStringLiteral("folders"), QJsonArray::fromStringList(row.folders)},
                    {QStringLiteral("made"), row.made},
                    {QStringLiteral("oversized"), row.oversized}});
  }
  const QJsonObject root{{QStringLiteral("files"), files},
                         {QStringLiteral("filesMade"), static_cast<qint64>(table.filesMade)},
                         {QStringLiteral("documents"), static_cast<qint64>(table.documents)},
                         {QStringLiteral("notInAnyFile"), static_cast<qint64>(table.notInAnyFile)},
                         {QStringLiteral("warnings"), QJsonArray::fromStringList(table.warnings)}};
  return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

QStringList PlanLines(const SplitPlan& plan, const QStringList& paths) {
  const PlanTable table = MakePlanTable(plan, paths);
  // Each column as wide as its widest cell; the numbers right-aligned under their heading.
  QList<QStringList> cells;
  cells.append({Translated(kPlanColumnFile), Translated(kPlanColumnTitle),
                Translated(kPlanColumnDocuments), Translated(kPlanColumnMegabytes),
                Translated(kPlanColumnFolders)});
  for (const PlanTableRow& row : table.rows) {
    cells.append({row.path, row.title, QString::number(row.documents),
                  row.made ? MegabytesText(row.estimatedBytes) : QStringLiteral("-"),
                  PlanRowNote(row)});
  }
  constexpr int kColumns = 5;
  std::array<qsizetype, kColumns> widths{};
  // Each line must have all five cells, because they are read by index here and below.
  for (const QStringList& line : cells) {
    for (int column = 0; column < kColumns; ++column)
      widths[column] = std::max(widths[column], line[column].size());
  }
  const auto numeric = [](int column) { return column == 2 || column == 3; };
  QStringList lines;
  for (qsizetype i = 0; i < cells.size(); ++i) {
    QString text;
    for (int column = 0; column < kColumns; ++column) {
      const QString& cell = cells[i][column];
      if (column == kColumns - 1) {
        // The last column gets no padding. When it is empty, the spaces that pad the column before
        // it are trimmed from the line's end.
        text += cell;
      } else if (numeric(column) && i > 0) {
        // In a column 9 wide, the number 12 gets seven spaces before it, then two as the gap to
        // the next column.
        text += cell.rightJustified(widths[column]) + QStringLiteral("  ");
      } else {
        text += cell.leftJustified(widths[column]) + QStringLiteral("  ");
      }
    }
    while (text.endsWith(u' ')) text.chop(1);
    lines.append(text);
  }
  lines.append(Translated(kPlanNotInAnyFile).arg(table.notInAnyFile));
  lines.append(ShownPlanWarnings(table));
  lines.append(Translated(kPlanTotals).arg(table.filesMade).arg(table.documents));
  return lines;
}

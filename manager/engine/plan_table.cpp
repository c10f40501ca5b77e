/*
 * Flattens a split plan into a table of rows, totals and warnings, so that plan_text.cpp prints
 * text and JSON from the same values. MakePlanTable leaves the warnings untranslated;
 * ShownPlanWarnings and PlanRowNote translate at the moment of display, and MegabytesText formats
 * sizes without regard to the user's locale.
 */
#include "manager/engine/plan_table.h"

#include "manager/engine/shown_text.h"
#include "manager/notes/messages.h"

#include <QLocale>

#include <algorithm>

PlanTable MakePlanTable(const SplitPlan& plan, const QStringList& paths) {
  PlanTable table;
  table.rows.reserve(plan.files.size());
  for (std::size_t i = 0; i < plan.files.size(); ++i) {
    const PlannedFile& file = plan.files[i];
    const auto index = static_cast<qsizetype>(i);
    PlanTableRow row;
    row.path = index < paths.size() ? paths[index] : file.fileName;
    row.title = file.title;
    row.documents = static_cast<std::int64_t>(file.documents.size());
    row.estimatedBytes = file.estimatedBytes;
    row.made = !file.notMade;
    row.oversized = file.oversized;
    // A planned row without documents adds no folder, and a display path shared by several planned
    // rows is listed once, at its first place.
    for (const PlannedRow& folder : file.rows) {
      if (!folder.documents.empty() && !row.folders.contains(folder.displayPath))
        row.folders.append(folder.displayPath);
    }
    if (row.made) {
      ++table.filesMade;
      if (row.documents == 0)
        table.warnings.append(QString(kPlanNoDocument).replace(kMsgPathPlaceholder, row.path));
    }
    table.rows.push_back(std::move(row));
  }
  table.documents = plan.documents;
  table.notInAnyFile = plan.notInAnyFile;
  table.warnings.append(plan.warnings);
  return table;
}

QStringList ShownPlanWarnings(const PlanTable& table) {
  QStringList shown;
  for (const QString& warning : table.warnings)
    shown << ShownText(warning, {kPlanNoDocument, kPlanRangesOverlap, kPlanMuchLarger});
  return shown;
}

QString MegabytesText(std::int64_t bytes) {
  constexpr double kMB = 1024.0 * 1024.0;
  // One byte gives 0.1 and 1572864 bytes give 1.5; zero or a negative count gives 0.0.
  const double megabytes = std::max(bytes > 0 ? 0.1 : 0.0, static_cast<double>(bytes) / kMB);
  // The C locale: the command line's columns and JSON readers see one decimal point.
  return QLocale::c().toString(megabytes, 'f', 1);
}

// A file that is not made shows just that reason, even if it has folders.
QString PlanRowNote(const PlanTableRow& row) {
  if (!row.made) return Translated(kPlanNotMade);
  QString note = row.folders.join(QStringLiteral(", "));
  if (row.oversized) {
    if (!note.isEmpty()) note += QStringLiteral("; ");
    note += Translated(kPlanOversized);
  }
  return note;
}

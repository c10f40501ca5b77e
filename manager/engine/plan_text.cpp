/*
 * Describes a split plan as text in two steps: one function derives the planned files' paths, the
 * other matches those paths to the files by position, so the list must keep the plan's order.
 */
#include "manager/engine/plan_text.h"

#include "manager/engine/target_names.h"

QStringList PlannedPaths(const SplitPlan& plan, const QString& targetFolder) {
  QStringList names;
  names.reserve(static_cast<qsizetype>(plan.files.size()));
  for (const PlannedFile& file : plan.files) names.append(file.fileName);
  return PlannedTargetPaths(targetFolder, names);
}

QStringList PlanLines(const SplitPlan& plan, const QStringList& paths) {
  QStringList lines;
  for (std::size_t i = 0; i < plan.files.size(); ++i) {
    const PlannedFile& file = plan.files[i];
    QStringList folders;
    // A folder is named once, at its first row that holds documents: rows A, B, A give "A, B".
    for (const PlannedRow& row : file.rows) {
      if (!row.documents.empty() && !folders.contains(row.displayPath)) folders.append(row.displayPath);
    }
    // A path list shorter than the plan is accepted: files past its end show their bare file name.
    const auto index = static_cast<qsizetype>(i);
    QString line = QStringLiteral("%1: %2 documents, %3 bytes estimated")
                       .arg(index < paths.size() ? paths[index] : file.fileName)
                       .arg(file.documents.size())
                       .arg(file.estimatedBytes);
    if (file.oversized) line += QStringLiteral(", one document larger than the size limit");
    if (!folders.isEmpty()) line += QStringLiteral(", folders: ") + folders.join(QStringLiteral(", "));
    lines.append(line);
  }
  lines.append(QStringLiteral("%1 files, %2 documents").arg(plan.files.size()).arg(plan.documents));
  return lines;
}

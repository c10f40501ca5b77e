#include "manager/engine/plan_text.h"

#include "manager/engine/target_names.h"
#include "manager/notes/messages.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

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
  qsizetype next = 0;
  for (const PlannedFile& file : plan.files)
    paths.append(file.notMade ? file.fileName : madePaths.value(next++));
  return paths;
}

QByteArray PlanJson(const SplitPlan& plan, const QStringList& paths) {
  QJsonArray files;
  qint64 made = 0;
  for (std::size_t i = 0; i < plan.files.size(); ++i) {
    const PlannedFile& file = plan.files[i];
    QJsonArray folders;
    for (const PlannedRow& row : file.rows) {
      if (!row.documents.empty() && !folders.contains(row.displayPath))
        folders.append(row.displayPath);
    }
    const auto index = static_cast<qsizetype>(i);
    made += file.notMade ? 0 : 1;
    files.append(
        QJsonObject{{QStringLiteral("path"), index < paths.size() ? paths[index] : file.fileName},
                    {QStringLiteral("title"), file.title},
                    {QStringLiteral("documents"), static_cast<qint64>(file.documents.size())},
                    {QStringLiteral("estimatedBytes"), static_cast<qint64>(file.estimatedBytes)},
                    {QStringLiteral("folders"), folders},
                    {QStringLiteral("made"), !file.notMade},
                    {QStringLiteral("oversized"), file.oversized}});
  }
  QJsonArray warnings;
  for (const QString& line : PlanLines(plan, paths)) {
    if (line.startsWith(QStringLiteral("Warning: "))) warnings.append(line);
  }
  const QJsonObject root{{QStringLiteral("files"), files},
                         {QStringLiteral("filesMade"), made},
                         {QStringLiteral("documents"), static_cast<qint64>(plan.documents)},
                         {QStringLiteral("notInAnyFile"), static_cast<qint64>(plan.notInAnyFile)},
                         {QStringLiteral("warnings"), warnings}};
  return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

QStringList PlanLines(const SplitPlan& plan, const QStringList& paths) {
  QStringList lines;
  QStringList warnings;
  std::size_t made = 0;
  for (std::size_t i = 0; i < plan.files.size(); ++i) {
    const PlannedFile& file = plan.files[i];
    const auto index = static_cast<qsizetype>(i);
    const QString path = index < paths.size() ? paths[index] : file.fileName;
    if (file.notMade) {
      lines.append(path + QStringLiteral(": ") + QString(kPlanNotMade));
      continue;
    }
    ++made;
    if (file.documents.empty())
      warnings.append(QString(kPlanNoDocument).replace(kMsgPathPlaceholder, path));
    QStringList folders;
    for (const PlannedRow& row : file.rows) {
      if (!row.documents.empty() && !folders.contains(row.displayPath)) folders.append(row.displayPath);
    }
    QString line = QStringLiteral("%1: %2 documents, %3 bytes estimated")
                       .arg(path)
                       .arg(file.documents.size())
                       .arg(file.estimatedBytes);
    if (file.oversized) line += QStringLiteral(", one document larger than the size limit");
    if (!folders.isEmpty()) line += QStringLiteral(", folders: ") + folders.join(QStringLiteral(", "));
    lines.append(line);
  }
  lines.append(warnings);
  lines.append(plan.warnings);
  lines.append(QStringLiteral("%1 files, %2 documents").arg(made).arg(plan.documents));
  return lines;
}

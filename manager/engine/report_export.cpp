#include "manager/engine/report_export.h"

#include "manager/engine/report_writer.h"
#include "manager/engine/split_pace.h"
#include "manager/engine/status_rows.h"
#include "manager/notes/messages.h"

#include <locale.h>

#include <array>

QString MakeReportTitle(const std::tm& localTime) {
  std::array<char, 128> buffer{};
  std::size_t length = 0;
  if (const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr))) {
    length = strftime_l(buffer.data(), buffer.size(), "%a %m/%d/%Y %I:%M %p", &localTime, c);
    freelocale(c);
  }
  QString title = QStringLiteral("Split NSF File on \"<<DT>>\"");
  title.replace(QLatin1String("<<DT>>"), QString::fromLatin1(buffer.data(), static_cast<qsizetype>(length)));
  return title;
}

QString MakeReportTitle() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return MakeReportTitle(local);
}

QStringList MakeReportHeaderLines(const QString& sourcePath, const QString& targetFolder,
                                  const QString& operationText) {
  QStringList lines;
  if (!sourcePath.isEmpty())
    lines.append(QStringLiteral("Source NSF File: \"<<NSF>>\"").replace(QLatin1String("<<NSF>>"), sourcePath));
  if (!targetFolder.isEmpty())
    lines.append(QStringLiteral("Target Folder: \"<<TF>>\"").replace(QLatin1String("<<TF>>"), targetFolder));
  if (!operationText.isEmpty()) lines.append(operationText);
  return lines;
}

QString AddHtmlExtension(const QString& name) {
  // The extension belongs to the file's name, not to a folder of its path.
  const qsizetype nameStart = name.lastIndexOf(u'/') + 1;
  const qsizetype dot = name.lastIndexOf(u'.');
  const QString extension = dot > nameStart ? name.mid(dot + 1).toLower() : QString();
  return extension == QLatin1String("html") ? name : name + QLatin1String(".html");
}

bool WriteStatusReport(const QString& path, const IReportSource& grid, const QString& sourcePath,
                       const QString& targetFolder, const QString& operationText,
                       QString* errorText, const SplitRunRecord* run) {
  CReportWriter writer;
  writer.SetFilePath(path);
  writer.SetTitle(MakeReportTitle());
  for (const QString& line : MakeReportHeaderLines(sourcePath, targetFolder, operationText))
    writer.AddHeaderLine(line);
  if (run != nullptr && run->milliseconds >= 0) {
    writer.AddHeaderLine(QStringLiteral("Run time: ") +
                         DurationText((run->milliseconds + 500) / 1000));
    QList<QStringList> files;
    for (const SplitFileSummary& file : run->files)
      files.append({file.path, file.title, QString::number(file.documents),
                    QString::number(file.bytes), FileStatusText(file)});
    writer.SetSummaryTable(
        QStringLiteral("Files made"),
        {QStringLiteral("NSF Name"), QStringLiteral("Title"), QStringLiteral("Documents"),
         QStringLiteral("Bytes"), QStringLiteral("Status")},
        files);
  }
  for (int column = STATUS_COL_FOLDER_NAME; column <= STATUS_COL_STATUS; ++column)
    writer.AddColumn(column);
  writer.SetGrid(&grid);
  writer.SetGroupHeadingColumn(STATUS_COL_NSF_NAME);
  QString dropped;  // a caller without a place for the reason asked for the outcome only
  return writer.WriteReportFile(errorText != nullptr ? *errorText : dropped);
}

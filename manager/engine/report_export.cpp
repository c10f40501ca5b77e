/*
 * Puts the title, header lines and optional run summary around the status grid and has
 * CReportWriter write the page. WriteStatusReport drives it all: it sets up the writer, wraps the
 * grid in ShownStatusGrid so that titles and statuses come out in the user's language, and writes
 * last. The grid passed in is read through a reference and stays unchanged.
 */
#include "manager/engine/report_export.h"

#include "manager/engine/report_writer.h"
#include "manager/engine/split_pace.h"
#include "manager/engine/status_rows.h"
#include "manager/notes/messages.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QLocale>

namespace {

// Looks up a text in the "Report" context, the same one the QT_TRANSLATE_NOOP marks name; with
// another context the lookup would miss those entries.
QString Tr(const char* text) { return QCoreApplication::translate("Report", text); }

// The status grid as the report shows it: its titles and statuses in the user's language.
class ShownStatusGrid : public IReportSource {
 public:
  // Keeps a reference, so the wrapped grid must outlive this object.
  explicit ShownStatusGrid(const IReportSource& grid) : grid_(grid) {}
  int GetColumnCount() const override { return grid_.GetColumnCount(); }
  // A column past the end of the translated titles falls back to the grid's own title.
  QString GetColumnTitle(int column) const override {
    const QStringList titles = ShownStatusColumnTitles();
    return column >= 0 && column < titles.size() ? titles.at(column) : grid_.GetColumnTitle(column);
  }
  QList<ReportRow> GetDisplayRows() const override {
    QList<ReportRow> rows = grid_.GetDisplayRows();
    for (ReportRow& row : rows) {
      // Group heading rows have no cells, so the size check also keeps them from being indexed.
      if (STATUS_COL_STATUS < row.cells.size())
        row.cells[STATUS_COL_STATUS] = ShownStatus(row.cells.at(STATUS_COL_STATUS).toString());
    }
    return rows;
  }

 private:
  const IReportSource& grid_;
};

}  // namespace

// std::tm counts years from 1900 and months from 0: tm_year 120, tm_mon 2, tm_mday 1 at 13:05 is 1
// March 2020, 01:05 PM. Seconds are dropped.
QString MakeReportTitle(const std::tm& localTime) {
  // UTC only holds the clock time as given: no zone moves it.
  const QDateTime time(QDate(localTime.tm_year + 1900, localTime.tm_mon + 1, localTime.tm_mday),
                       QTime(localTime.tm_hour, localTime.tm_min), Qt::UTC);
  // The date as the user's language writes it ("Sun 03/01/2020 01:05 PM" in English).
  const QLocale locale(
      QCoreApplication::translate("Report", "C", "the locale of the report's date"));
  const QString date = locale.toString(
      time, QCoreApplication::translate("Report", "ddd MM/dd/yyyy hh:mm AP",
                                        "the Qt date format of the report's title"));
  // The date goes in after translation, so a translated title can put the placeholder wherever its
  // word order needs it.
  QString title = Tr(QT_TRANSLATE_NOOP("Report", "Split NSF File on \"<<DT>>\""));
  title.replace(QLatin1String("<<DT>>"), date);
  return title;
}

QString MakeReportTitle() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return MakeReportTitle(local);
}

// Placeholders are filled in after the lookup, since the text with its placeholder is the
// translation key. The operation's text is itself a key, looked up in the "Window" context.
QStringList MakeReportHeaderLines(const QString& sourcePath, const QString& targetFolder,
                                  const QString& operationText) {
  QStringList lines;
  if (!sourcePath.isEmpty())
    lines.append(Tr(QT_TRANSLATE_NOOP("Report", "Source NSF File: \"<<NSF>>\""))
                     .replace(QLatin1String("<<NSF>>"), sourcePath));
  if (!targetFolder.isEmpty())
    lines.append(Tr(QT_TRANSLATE_NOOP("Report", "Target Folder: \"<<TF>>\""))
                     .replace(QLatin1String("<<TF>>"), targetFolder));
  // The operation's name as the window shows it.
  if (!operationText.isEmpty())
    lines.append(QCoreApplication::translate("Window", operationText.toUtf8().constData()));
  return lines;
}

QString AddHtmlExtension(const QString& name) {
  // The extension belongs to the file's name, not to a folder of its path.
  const qsizetype nameStart = name.lastIndexOf(u'/') + 1;
  // A dot in a folder name or at the very start of the file name does not count. "out/report.HTML"
  // stays as it is, "a.b/report" becomes "a.b/report.html", "report.htm" becomes "report.htm.html"
  // and ".html" becomes ".html.html".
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
  // A negative time leaves out the run time and the table of files made, just as a null `run`
  // does.
  if (run != nullptr && run->milliseconds >= 0) {
    // Adding 500 before the division rounds to the nearest second: 1499 ms gives 1 and 1500 ms
    // gives 2.
    writer.AddHeaderLine(Tr(QT_TRANSLATE_NOOP("Report", "Run time: %1"))
                             .arg(DurationText((run->milliseconds + 500) / 1000)));
    QList<QStringList> files;
    for (const SplitFileSummary& file : run->files)
      files.append({file.path, file.title, QString::number(file.documents),
                    QString::number(file.bytes), Translated(FileStatusText(file))});
    writer.SetSummaryTable(
        Tr(QT_TRANSLATE_NOOP("Report", "Files made")),
        {Tr(QT_TRANSLATE_NOOP("Report", "NSF Name")), Tr(QT_TRANSLATE_NOOP("Report", "Title")),
         Tr(QT_TRANSLATE_NOOP("Report", "Documents")), Tr(QT_TRANSLATE_NOOP("Report", "Bytes")),
         Tr(QT_TRANSLATE_NOOP("Report", "Status"))},
        files);
  }
  // Relies on the column constants from folder name to status being consecutive; they also fix the
  // order of the columns in the report.
  for (int column = STATUS_COL_FOLDER_NAME; column <= STATUS_COL_STATUS; ++column)
    writer.AddColumn(column);
  // The writer stores just a pointer to this wrapper, so it must stay alive until WriteReportFile
  // returns.
  const ShownStatusGrid shown(grid);
  writer.SetGrid(&shown);
  writer.SetGroupHeadingColumn(STATUS_COL_NSF_NAME);
  QString dropped;  // a caller without a place for the reason asked for the outcome only
  return writer.WriteReportFile(errorText != nullptr ? *errorText : dropped);
}

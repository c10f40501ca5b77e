/*
 * Builds an HTML page in memory from the values set on the writer, then converts its line ends and
 * writes it in one go. BuildPage puts out the title, header lines and summary table first, then
 * walks the grid's rows and opens a new table at each group. The grid must be set before writing
 * and still exist then, because its rows are read at that moment; without a grid the page ends
 * after the summary.
 */
#include "manager/engine/report_writer.h"

#include "manager/engine/output_file.h"

#include <QFile>
#include <QMetaType>

namespace {

// Written as the bytes 0D 0A 0D once line feeds become CR LF.
const QString kSep = QStringLiteral("\n\r");

// Goes through the value once, so the ampersands it adds are not escaped again: "a<b&c" becomes
// "a&lt;b&amp;c". Quotes stay as they are, so the result belongs between tags, not inside an
// attribute value.
QString Escape(const QString& value) {
  QString out;
  out.reserve(value.size());
  for (const QChar c : value) {
    if (c == u'&') out += QLatin1String("&amp;");
    else if (c == u'<') out += QLatin1String("&lt;");
    else if (c == u'>') out += QLatin1String("&gt;");
    else out += c;
  }
  return out;
}

QString Fill(const char* before, const QString& value, const char* after) {
  return QLatin1String(before) + value + QLatin1String(after);
}

// A string as it is, a 32-bit integer in decimal, anything else empty.
QString CellText(const QVariant& cell) {
  // Goes by the stored type, not by what could be converted: a 64-bit integer or a double gives an
  // empty text, so a source has to supply such values as strings or int.
  switch (cell.typeId()) {
    case QMetaType::QString: return cell.toString();
    case QMetaType::Int: return QString::number(cell.toInt());
    default: return {};
  }
}

// The entity must bypass Escape, which would turn its ampersand into visible text.
QString CellOrSpace(const QString& text) {
  return text.isEmpty() ? QStringLiteral("&nbsp;") : Escape(text);
}

}  // namespace

QString CReportWriter::BuildPage() const {
  QString page = QLatin1String("<HTML>") + kSep + QLatin1String("<body>") + kSep;
  if (!title_.isEmpty()) page += Fill("<h2 align=\"center\">", Escape(title_), "</h2>") + kSep;
  for (const QString& line : headerLines_) page += Fill("<h3>", Escape(line), "</h3>") + kSep;
  if (!summaryRows_.isEmpty()) {
    page += Fill("<h3>", Escape(summaryHeading_), "</h3>") +
            QLatin1String("<table border=1 class=\"summary\">") + kSep + QLatin1String("<tr>") +
            kSep;
    for (const QString& title : summaryTitles_)
      page += Fill("<th><strong>", CellOrSpace(title), "</strong></th>") + kSep;
    page += QLatin1String("</tr>") + kSep;
    for (const QStringList& cells : summaryRows_) {
      page += QLatin1String("<tr>") + kSep;
      for (qsizetype i = 0; i < cells.size(); ++i) {
        const QString data = CellOrSpace(cells.at(i));
        // The first two cells, name and title in the status report, are left-aligned with padding;
        // the rest are centred.
        page += (i < 2 ? Fill("<td style = \"padding-left:10px\">", data, "</td>")
                       : Fill("<td align=\"center\">", data, "</td>")) +
                kSep;
      }
      page += QLatin1String("</tr>") + kSep;
    }
    page += QLatin1String("</table>") + kSep;
  }

  const int columnCount = grid_ != nullptr ? grid_->GetColumnCount() : 0;
  const QList<ReportRow> rows = grid_ != nullptr ? grid_->GetDisplayRows() : QList<ReportRow>();
  // Group headings are not counted, so a grid made up of headings alone gets no table at all.
  qsizetype dataRows = 0;
  for (const ReportRow& row : rows) dataRows += row.groupHeading ? 0 : 1;

  // Columns the grid does not have are skipped alike in the head and in the rows, which keeps the
  // cells under their titles.
  const auto shown = [columnCount](int column) { return column >= 0 && column < columnCount; };
  const auto tableHead = [&] {
    QString head = QLatin1String("<table border=1>") + kSep + QLatin1String("<tr>") + kSep;
    for (const int column : columns_) {
      if (shown(column))
        head += Fill("<th><strong>", CellOrSpace(grid_->GetColumnTitle(column)), "</strong></th>") + kSep;
    }
    return head + QLatin1String("</tr>") + kSep;
  };
  const auto tableRow = [&](const ReportRow& row) {
    QString out = QLatin1String("<tr>") + kSep;
    for (qsizetype entry = 0; entry < columns_.size(); ++entry) {
      const int column = columns_.at(entry);
      if (!shown(column)) continue;
      // A row with fewer cells than the grid has columns is filled up with blank cells.
      const QString data = CellOrSpace(column < row.cells.size() ? CellText(row.cells.at(column)) : QString());
      out += (entry == 0 ? Fill("<td style = \"padding-left:10px\">", data, "</td>")
                         : Fill("<td align=\"center\">", data, "</td>")) +
             kSep;
    }
    return out + QLatin1String("</tr>") + kSep;
  };

  bool tableOpen = false;
  if (columnCount > 0 && dataRows > 0) {
    bool groupStarts = false;
    bool first = true;
    // A heading row just sets a flag; the next data row closes the open table and starts the new
    // one. The rows H, a, b, H, c give one table with a and b and another with c. Two headings in
    // a row start one table, and a heading with no data row after it leaves nothing. Rows before
    // the first heading go into a table without a heading.
    for (const ReportRow& row : rows) {
      if (row.groupHeading) {
        groupStarts = true;
        continue;
      }
      if (groupStarts) {
        if (tableOpen) page += QLatin1String("</table>") + kSep;
        // The heading's text comes from the group's first data row, because heading rows carry no
        // cells. A column that row does not have gives an empty heading.
        const QString heading =
            groupHeadingColumn_ == -1
                ? kSep
                : Escape(groupHeadingColumn_ >= 0 && groupHeadingColumn_ < row.cells.size()
                             ? CellText(row.cells.at(groupHeadingColumn_))
                             : QString());
        page += Fill("<h4>", heading, "</h4>") + tableHead() + tableRow(row);
        tableOpen = true;
        groupStarts = false;
      } else if (first) {
        page += tableHead() + tableRow(row);
        tableOpen = true;
      } else {
        page += tableRow(row);
      }
      first = false;
    }
  }
  if (tableOpen) page += QLatin1String("</table>") + kSep;
  page += QLatin1String("</body>");
  return page;
}

bool CReportWriter::WriteReportFile(QString& errorText) const {
  QString page = BuildPage();
  // Runs over the finished page, so line feeds inside values become CR LF too.
  page.replace(u'\n', QLatin1String("\r\n"));
  // The three bytes in front are the UTF-8 byte-order mark; they are added after the conversion to
  // UTF-8, as raw bytes.
  return WriteOutputFile(filePath_, QByteArray("\xEF\xBB\xBF") + page.toUtf8(), errorText);
}

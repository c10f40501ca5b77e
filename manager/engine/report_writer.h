// CReportWriter: writes a grid as an HTML page: a title, header lines, and
// one table per group of rows (headed by the group's value of the group
// heading column) or a single table when the grid has no groups.
//
// The file is UTF-8 with a byte-order mark and CR LF line ends; every value
// put into the page has &, < and > escaped.
#pragma once

#include "manager/engine/report_source.h"

#include <QList>
#include <QString>
#include <QStringList>

class CReportWriter {
 public:
  void SetFilePath(const QString& path) { filePath_ = path; }
  void SetTitle(const QString& title) { title_ = title; }
  void SetGrid(const IReportSource* grid) { grid_ = grid; }  // not owned
  void AddColumn(int column) { columns_.append(column); }
  void AddHeaderLine(const QString& line) { headerLines_.append(line); }
  // Column whose text heads a group's table; -1 for none.
  void SetGroupHeadingColumn(int column) { groupHeadingColumn_ = column; }
  // A table of its own under the header lines, headed by `heading`: `rows`
  // under the column titles `titles`. None when `rows` is empty.
  void SetSummaryTable(const QString& heading, const QStringList& titles,
                       const QList<QStringList>& rows) {
    summaryHeading_ = heading;
    summaryTitles_ = titles;
    summaryRows_ = rows;
  }

  // Creates (or truncates) the file and writes the page. False when the
  // file cannot be created or written (a partial file is removed);
  // `errorText` then names the file and the reason.
  bool WriteReportFile(QString& errorText) const;
  bool WriteReportFile() const {
    QString dropped;
    return WriteReportFile(dropped);
  }

 private:
  QString BuildPage() const;

  QString filePath_;
  QString title_;
  const IReportSource* grid_ = nullptr;
  QList<int> columns_;
  QString summaryHeading_;
  QStringList summaryTitles_;
  QList<QStringList> summaryRows_;
  QStringList headerLines_;
  int groupHeadingColumn_ = -1;
};

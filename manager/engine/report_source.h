// IReportSource: a grid's columns and rows as the report writer reads them.
#pragma once

#include <QList>
#include <QString>
#include <QVariant>

// One row in display order. A group heading row has no cells; the row after
// it is the first of its group.
struct ReportRow {
  bool groupHeading = false;
  QList<QVariant> cells;
};

class IReportSource {
 public:
  virtual ~IReportSource() = default;

  virtual int GetColumnCount() const = 0;
  virtual QString GetColumnTitle(int column) const = 0;
  // Every row in the order the grid shows it, group headings included.
  virtual QList<ReportRow> GetDisplayRows() const = 0;
};

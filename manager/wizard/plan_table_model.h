// PlanTableModel: a PlanTable as a read-only table model for the preview dialog: one row
// per file, columns file (its name; the path in the tooltip), title, documents and size in
// MB. Every cell's tooltip lists the file's folders, one a line. A folder's file that would
// hold no document says so in its title cell. The model owns a copy of the table; the view
// only renders it.
//
// Thread: the user-interface thread (the view's).
#pragma once

#include "manager/engine/plan_table.h"

#include <QAbstractTableModel>

class PlanTableModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  enum Column { COLUMN_FILE, COLUMN_TITLE, COLUMN_DOCUMENTS, COLUMN_MEGABYTES, COLUMN_COUNT };

  explicit PlanTableModel(PlanTable table, QObject* parent = nullptr);

  const PlanTable& Table() const { return table_; }
  // What row `row`'s file holds: its folders, or why it is not made, and a note for a part
  // holding one oversized document; empty for a row that does not exist.
  QString FoldersText(int row) const;

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;

 private:
  QString ToolTip(const PlanTableRow& row) const;

  PlanTable table_;
};

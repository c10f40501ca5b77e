// PlanPreviewDialog: what Preview shows of a split's plan before anything is made: a table
// of the files (PlanTableModel: file, title, documents, size in MB, the folders in each
// row's tooltip and, for the current row, in a box below), the documents in no file, the
// warnings and the totals. The table and the
// warnings scroll, so the dialog fits any screen the seam fits it to; OK, Enter and Escape
// close it, the table takes the focus first.
//
// Thread: the user-interface thread; run through the dialog seam (IDialogs::RunModal).
#pragma once

#include "manager/engine/plan_table.h"

#include <QDialog>

class PlanTableModel;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableView;

class PlanPreviewDialog : public QDialog {
  Q_OBJECT

 public:
  PlanPreviewDialog(PlanTable table, QWidget* parent);

  QTableView* Table() const { return table_; }
  PlanTableModel* Model() const { return model_; }
  // The current row's folders (what its tooltip lists), for the keyboard.
  QPlainTextEdit* FoldersBox() const { return folders_; }
  QLabel* NotInAnyFileLabel() const { return notInAnyFile_; }
  QPlainTextEdit* WarningsBox() const { return warnings_; }
  QLabel* TotalsLabel() const { return totals_; }
  QPushButton* OkButton() const { return ok_; }

  // As wide as the table's columns and as tall as its rows, within reason: the seam
  // shrinks it to the screen.
  QSize sizeHint() const override;

 private:
  PlanTableModel* model_ = nullptr;
  QTableView* table_ = nullptr;
  QPlainTextEdit* folders_ = nullptr;
  QLabel* notInAnyFile_ = nullptr;
  QPlainTextEdit* warnings_ = nullptr;
  QLabel* totals_ = nullptr;
  QPushButton* ok_ = nullptr;
};

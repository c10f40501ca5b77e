// CRangeDialog: what the date-range and year-range dialogs share: the report grid of ranges,
// Add, Remove and OK, and no way out but OK (Cancel, Esc and the close box do nothing). A
// subclass supplies the controls of one range, its checks and its rows.
//
// The grid keeps its rows in the order they were added until the user sorts by a heading;
// the result follows the order shown.
#pragma once

#include "platform/kit/report_grid_model.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <QVariant>

class CReportGrid;
class QGridLayout;
class QPushButton;

namespace vq::kit {
class IDialogs;
}

class CRangeDialog : public QDialog {
  Q_OBJECT

 public:
  CReportGrid* Grid() const { return m_pGrid; }
  QPushButton* AddButton() const { return m_pAdd; }
  QPushButton* RemoveButton() const { return m_pRemove; }
  QPushButton* OkButton() const { return m_pOk; }

  void OnAdd();
  void OnRemove();

 public slots:
  void accept() override;  // OK
  void reject() override;  // nothing: the dialog ends only with OK

 protected:
  // `columns`: the grid's headings; the columns from `hiddenFrom` on have width 0 (not shown,
  // their cells keep values), the others half the grid's width minus 10 pixels.
  CRangeDialog(vq::kit::IDialogs& dialogs, const QString& caption, const QStringList& columns,
               int hiddenFrom, QWidget* parent);

  // The row for the controls' range, or the message that refuses it.
  virtual bool CheckVisibleRange(QString& refusal) = 0;
  virtual void AddVisibleRange() = 0;
  // Rebuilds the result list from the grid's rows in their order.
  virtual void BuildResult() = 0;

  // Puts a From or To control in `column` under its caption `label`, which also names it.
  void PlaceControl(const QString& label, QWidget* control, int column);
  void AppendRow(const QList<QVariant>& cells);
  // The rows in the order the grid shows them.
  QList<GridRowId> RowsShown() const;
  QVariant Cell(GridRowId row, int column) const;
  vq::kit::IDialogs& Dialogs() const { return m_dialogs; }

  void closeEvent(QCloseEvent* event) override;

 private:
  vq::kit::IDialogs& m_dialogs;
  CReportGrid* m_pGrid = nullptr;
  QGridLayout* m_pControls = nullptr;
  QPushButton* m_pAdd = nullptr;
  QPushButton* m_pRemove = nullptr;
  QPushButton* m_pOk = nullptr;
};

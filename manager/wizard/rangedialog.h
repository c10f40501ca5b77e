// CRangeDialog: what the date-range and year-range dialogs share: the report grid of ranges,
// Add, Remove, OK and Cancel (Cancel, Esc and the close box end it and change nothing). A
// subclass holds the list of ranges it edits and supplies the controls of one range, its
// checks and its rows.
//
// The list is the dialog's model and the grid only shows it: row i of the grid (in append
// order) shows range i of the list, and Remove takes a row and its range together. The grid
// keeps its rows in the order they were added until the user sorts by a heading; the result
// follows the order shown.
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
  QPushButton* CancelButton() const { return m_pCancel; }

  void OnAdd();
  void OnRemove();

 public slots:
  void accept() override;  // OK

 protected:
  // `columns`: the grid's headings, each half the grid's width minus 10 pixels wide.
  CRangeDialog(vq::kit::IDialogs& dialogs, const QString& caption, const QStringList& columns,
               QWidget* parent);

  // True when the controls' range may be added, or the message that refuses it.
  virtual bool CheckVisibleRange(QString& refusal) = 0;
  // Appends the controls' range to the list and shows it with AppendRow.
  virtual void AddVisibleRange() = 0;
  // Takes range `index` out of the list; its row has gone already.
  virtual void RemoveRangeAt(int index) = 0;

  // Puts a From or To control in `column` under its caption `label`, which also names it.
  void PlaceControl(const QString& label, QWidget* control, int column);
  // Shows the list's next range as a row: once per range, in the list's order.
  void AppendRow(const QList<QVariant>& cells);
  // `ranges` (the subclass's list) in the order the grid shows their rows.
  template <class Range>
  QList<Range> InOrderShown(const QList<Range>& ranges) const {
    QList<Range> shown;
    for (const int index : IndexesShown()) shown.append(ranges.at(index));
    return shown;
  }
  vq::kit::IDialogs& Dialogs() const { return m_dialogs; }

 private:
  // The list's indexes in the order the grid shows their rows.
  QList<int> IndexesShown() const;

  vq::kit::IDialogs& m_dialogs;
  QList<GridRowId> m_rows;  // m_rows[i] shows range i of the subclass's list
  CReportGrid* m_pGrid = nullptr;
  QGridLayout* m_pControls = nullptr;
  QPushButton* m_pAdd = nullptr;
  QPushButton* m_pRemove = nullptr;
  QPushButton* m_pOk = nullptr;
  QPushButton* m_pCancel = nullptr;
};

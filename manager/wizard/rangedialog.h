// CRangeDialog: what the date-range and year-range dialogs share: the grid of ranges over a
// hidden frame, Add, Remove and OK, and no way out but OK (Cancel, Esc and the close box do
// nothing). A subclass supplies the controls of one range, its checks and its rows.
#pragma once

#include <QDialog>
#include <QString>

class QGridLayout;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;

namespace vq::kit {
class IDialogs;
}

class CRangeDialog : public QDialog {
  Q_OBJECT

 public:
  QTableWidget* Grid() const { return m_pGrid; }
  QPushButton* AddButton() const { return m_pAdd; }
  QPushButton* RemoveButton() const { return m_pRemove; }
  QPushButton* OkButton() const { return m_pOk; }

  void OnAdd();
  void OnRemove();

 public slots:
  void accept() override;  // OK
  void reject() override;  // nothing: the dialog ends only with OK

 protected:
  // `columns`: the grid's headings; the columns from `hiddenFrom` on are not shown.
  CRangeDialog(vq::kit::IDialogs& dialogs, const QString& caption, const QStringList& columns,
               int hiddenFrom, QWidget* parent);

  // The row for the controls' range, or the message that refuses it.
  virtual bool CheckVisibleRange(QString& refusal) = 0;
  virtual void AddVisibleRange() = 0;
  // Rebuilds the result list from the grid's rows in their order.
  virtual void BuildResult() = 0;

  // Where a subclass puts its From and To controls (row 0: labels, row 1: controls).
  QGridLayout* ControlsLayout() const { return m_pControls; }
  // Appends one row with these cells (the grid takes them).
  void AppendRow(const QList<QTableWidgetItem*>& cells);
  vq::kit::IDialogs& Dialogs() const { return m_dialogs; }

  void closeEvent(QCloseEvent* event) override;

 private:
  vq::kit::IDialogs& m_dialogs;
  QTableWidget* m_pGrid = nullptr;
  QGridLayout* m_pControls = nullptr;
  QPushButton* m_pAdd = nullptr;
  QPushButton* m_pRemove = nullptr;
  QPushButton* m_pOk = nullptr;
};

#include "manager/wizard/rangedialog.h"

#include "manager/notes/messages.h"
#include "platform/kit/dialogs.h"
#include "platform/kit/report_grid.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace {

constexpr int kDialogWidth = 420;
constexpr int kDialogHeight = 300;

}  // namespace

CRangeDialog::CRangeDialog(vq::kit::IDialogs& dialogs, const QString& caption,
                           const QStringList& columns, QWidget* parent)
    : QDialog(parent), m_dialogs(dialogs) {
  setWindowTitle(caption);
  setAccessibleName(caption);

  m_pControls = new QGridLayout;
  const auto makeButton = [this](const QString& text) {
    auto* button = new QPushButton(text, this);
    button->setAccessibleName(text);
    button->setAutoDefault(false);
    return button;
  };
  m_pAdd = makeButton(QCoreApplication::translate("Window", "Add"));
  m_pRemove = makeButton(QCoreApplication::translate("Window", "Remove"));
  m_pOk = makeButton(QStringLiteral("OK"));
  m_pCancel = makeButton(QCoreApplication::translate("Window", "Cancel"));
  m_pOk->setDefault(true);
  // Add may refuse in a message box: it opens once the press has returned.
  connect(m_pAdd, &QPushButton::clicked, this, &CRangeDialog::OnAdd, Qt::QueuedConnection);
  connect(m_pRemove, &QPushButton::clicked, this, &CRangeDialog::OnRemove);
  connect(m_pOk, &QPushButton::clicked, this, &CRangeDialog::accept);
  connect(m_pCancel, &QPushButton::clicked, this, &CRangeDialog::reject);

  m_pGrid = new CReportGrid(caption, this);
  m_pGrid->setObjectName(QStringLiteral("rangeGrid"));

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(m_pAdd);
  buttons->addWidget(m_pRemove);
  buttons->addStretch();
  buttons->addWidget(m_pOk);
  buttons->addWidget(m_pCancel);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(m_pControls);
  layout->addLayout(buttons);
  layout->addWidget(m_pGrid, 1);
  resize(kDialogWidth, kDialogHeight);

  const QMargins margins = layout->contentsMargins();
  const int gridWidth = kDialogWidth - margins.left() - margins.right();
  for (const QString& column : columns) m_pGrid->InsertColumn(column, gridWidth / 2 - 10);
  m_pGrid->EnableHeader(true, true);
}

void CRangeDialog::AppendRow(const QList<QVariant>& cells) {
  // The new row's id lands at the index of the range just appended. A range without this call
  // would shift the index of each one after it.
  m_rows.append(m_pGrid->Model().AddRow(cells));
}

QList<int> CRangeDialog::IndexesShown() const {
  QList<int> indexes;
  for (const GridDisplayRow& shown : m_pGrid->Model().GetDisplayRows()) {
    // A group heading is a display row with no range behind it.
    if (shown.groupHeading) continue;
    if (const qsizetype index = m_rows.indexOf(shown.row); index >= 0)
      indexes.append(static_cast<int>(index));
  }
  return indexes;
}

void CRangeDialog::OnAdd() {
  QString refusal;
  if (!CheckVisibleRange(refusal)) {
    m_dialogs.Message(this, refusal);
    return;
  }
  AddVisibleRange();
}

void CRangeDialog::OnRemove() {
  const QList<GridRowId> selected = m_pGrid->GetSelectedRows();
  if (m_pGrid->Model().GetRowCount() == 0 || selected.isEmpty()) {
    m_dialogs.Message(this, kMsgSelectRow);
    return;
  }
  // The grid rows go first, as RemoveRangeAt expects; m_rows still holds their ids for the lookup
  // below.
  m_pGrid->Model().RemoveRows(selected);
  // From the last index down, so that each index still names its range.
  QList<int> indexes;
  for (const GridRowId row : selected) {
    if (const qsizetype index = m_rows.indexOf(row); index >= 0)
      indexes.append(static_cast<int>(index));
  }
  // Taking out ranges 1 and 3 in rising order would move range 3 to index 2 before its turn;
  // falling order takes 3, then 1.
  std::sort(indexes.begin(), indexes.end(), std::greater<>());
  for (const int index : indexes) {
    m_rows.removeAt(index);
    RemoveRangeAt(index);
  }
}

void CRangeDialog::accept() {
  // Once the grid has a row, OK neither checks nor adds what the controls show.
  if (m_pGrid->Model().GetRowCount() == 0) {
    // OK on an empty grid takes the range the controls show.
    QString refusal;
    if (!CheckVisibleRange(refusal)) {
      m_dialogs.Message(this, refusal);
      // Returning before QDialog::accept keeps the dialog open for a corrected range.
      return;
    }
    AddVisibleRange();
  }
  QDialog::accept();
}

// Captions stand in grid row 0 and controls in row 1, so different values of column place the
// pairs side by side.
void CRangeDialog::PlaceControl(const QString& label, QWidget* control, int column) {
  auto* caption = new QLabel(label, this);
  control->setAccessibleName(label);
  caption->setBuddy(control);
  m_pControls->addWidget(caption, 0, column);
  m_pControls->addWidget(control, 1, column);
}

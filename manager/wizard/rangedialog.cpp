#include "manager/wizard/rangedialog.h"

#include "manager/notes/messages.h"
#include "platform/kit/dialogs.h"
#include "platform/kit/report_grid.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kDialogWidth = 420;
constexpr int kDialogHeight = 300;

}  // namespace

CRangeDialog::CRangeDialog(vq::kit::IDialogs& dialogs, const QString& caption,
                           const QStringList& columns, int hiddenFrom, QWidget* parent)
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
  m_pAdd = makeButton(QStringLiteral("Add"));
  m_pRemove = makeButton(QStringLiteral("Remove"));
  m_pOk = makeButton(QStringLiteral("OK"));
  m_pOk->setDefault(true);
  connect(m_pAdd, &QPushButton::clicked, this, &CRangeDialog::OnAdd);
  connect(m_pRemove, &QPushButton::clicked, this, &CRangeDialog::OnRemove);
  connect(m_pOk, &QPushButton::clicked, this, &CRangeDialog::accept);

  m_pGrid = new CReportGrid(caption, this);
  m_pGrid->setObjectName(QStringLiteral("rangeGrid"));

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(m_pAdd);
  buttons->addWidget(m_pRemove);
  buttons->addStretch();
  buttons->addWidget(m_pOk);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(m_pControls);
  layout->addLayout(buttons);
  layout->addWidget(m_pGrid, 1);
  resize(kDialogWidth, kDialogHeight);

  const QMargins margins = layout->contentsMargins();
  const int gridWidth = kDialogWidth - margins.left() - margins.right();
  for (int column = 0; column < columns.size(); ++column)
    m_pGrid->InsertColumn(columns[column], column < hiddenFrom ? gridWidth / 2 - 10 : 0);
  m_pGrid->EnableHeader(true, true);
}

void CRangeDialog::AppendRow(const QList<QVariant>& cells) { m_pGrid->Model().AddRow(cells); }

QList<GridRowId> CRangeDialog::RowsShown() const {
  QList<GridRowId> rows;
  for (const GridDisplayRow& shown : m_pGrid->Model().GetDisplayRows()) {
    if (!shown.groupHeading) rows.append(shown.row);
  }
  return rows;
}

QVariant CRangeDialog::Cell(GridRowId row, int column) const {
  return m_pGrid->Model().GetCellValue(row, column);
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
  m_pGrid->Model().RemoveRows(selected);
}

void CRangeDialog::accept() {
  if (m_pGrid->Model().GetRowCount() == 0) {
    // OK on an empty grid takes the range the controls show.
    QString refusal;
    if (!CheckVisibleRange(refusal)) {
      m_dialogs.Message(this, refusal);
      return;
    }
    AddVisibleRange();
  }
  BuildResult();
  QDialog::accept();
}

void CRangeDialog::reject() {}

void CRangeDialog::closeEvent(QCloseEvent* event) { event->ignore(); }

void CRangeDialog::PlaceControl(const QString& label, QWidget* control, int column) {
  auto* caption = new QLabel(label, this);
  control->setAccessibleName(label);
  caption->setBuddy(control);
  m_pControls->addWidget(caption, 0, column);
  m_pControls->addWidget(control, 1, column);
}

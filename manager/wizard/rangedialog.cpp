#include "manager/wizard/rangedialog.h"

#include "manager/notes/messages.h"
#include "platform/kit/dialogs.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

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

  m_pGrid = new QTableWidget(0, static_cast<int>(columns.size()), this);
  m_pGrid->setObjectName(QStringLiteral("rangeGrid"));
  m_pGrid->setAccessibleName(caption);
  m_pGrid->setHorizontalHeaderLabels(columns);
  m_pGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_pGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_pGrid->setSelectionMode(QAbstractItemView::ExtendedSelection);
  m_pGrid->verticalHeader()->hide();
  m_pGrid->horizontalHeader()->setSectionsMovable(true);
  m_pGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  // Sorted only when the user clicks a heading; rows otherwise keep their order.
  QHeaderView* header = m_pGrid->horizontalHeader();
  header->setSectionsClickable(true);
  header->setSortIndicatorShown(true);
  header->setSortIndicator(-1, Qt::AscendingOrder);
  connect(header, &QHeaderView::sectionClicked, this, [this](int column) {
    m_pGrid->sortItems(column, m_pGrid->horizontalHeader()->sortIndicatorOrder());
  });
  for (int column = hiddenFrom; column < columns.size(); ++column) m_pGrid->setColumnHidden(column, true);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(m_pAdd);
  buttons->addWidget(m_pRemove);
  buttons->addStretch();
  buttons->addWidget(m_pOk);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(m_pControls);
  layout->addLayout(buttons);
  layout->addWidget(m_pGrid, 1);
  resize(420, 300);
}

void CRangeDialog::AppendRow(const QList<QTableWidgetItem*>& cells) {
  const int row = m_pGrid->rowCount();
  m_pGrid->insertRow(row);
  for (int column = 0; column < cells.size(); ++column) m_pGrid->setItem(row, column, cells[column]);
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
  QList<int> rows;
  for (const QModelIndex& index : m_pGrid->selectionModel()->selectedRows()) rows << index.row();
  if (m_pGrid->rowCount() == 0 || rows.isEmpty()) {
    m_dialogs.Message(this, kMsgSelectRow);
    return;
  }
  std::sort(rows.begin(), rows.end(), std::greater<>());
  for (int row : rows) m_pGrid->removeRow(row);
}

void CRangeDialog::accept() {
  if (m_pGrid->rowCount() == 0) {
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

#include "manager/wizard/planpreviewdialog.h"

#include "manager/notes/messages.h"
#include "manager/wizard/plan_table_model.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTextDocument>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// A label that shows a value exposes the value.
QLabel* ValueLabel(const QString& text, const char* name, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QLatin1String(name));
  label->setAccessibleName(text);
  label->setWordWrap(true);
  return label;
}

// The preview never grows past this on a large screen; the table scrolls beyond it.
constexpr int kMostWidth = 960;
constexpr int kMostTableRows = 16;
constexpr int kWarningLines = 4;
constexpr int kFolderLines = 2;

// A read-only box `lines` tall that Tab leaves; more lines scroll.
QPlainTextEdit* TextBox(const char* name, const QString& accessibleName, int lines,
                        QWidget* parent) {
  auto* box = new QPlainTextEdit(parent);
  box->setObjectName(QLatin1String(name));
  box->setAccessibleName(accessibleName);
  box->setReadOnly(true);
  box->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  box->setTabChangesFocus(true);
  box->setMaximumHeight(
      lines * box->fontMetrics().lineSpacing() +
      2 * (box->frameWidth() + static_cast<int>(box->document()->documentMargin())) + 6);
  return box;
}

}  // namespace

PlanPreviewDialog::PlanPreviewDialog(PlanTable table, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("planPreviewDialog"));
  setWindowTitle(Translated(kPlanPreviewCaption));
  setAccessibleName(windowTitle());
  const QString notInAnyFile = QString(Translated(kPlanNotInAnyFile)).arg(table.notInAnyFile);
  const QString totals = Translated(kPlanTotals).arg(table.filesMade).arg(table.documents);
  const QStringList warnings = ShownPlanWarnings(table);
  model_ = new PlanTableModel(std::move(table), this);

  table_ = new QTableView(this);
  table_->setObjectName(QStringLiteral("planTable"));
  table_->setAccessibleName(Translated(kPlanFilesName));
  table_->setModel(model_);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setSelectionMode(QAbstractItemView::SingleSelection);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setWordWrap(false);
  table_->setTabKeyNavigation(false);  // Tab leaves the table for the boxes and OK
  table_->setFocusPolicy(Qt::StrongFocus);
  table_->verticalHeader()->hide();
  table_->horizontalHeader()->setStretchLastSection(false);
  table_->resizeColumnsToContents();
  table_->horizontalHeader()->setSectionResizeMode(PlanTableModel::COLUMN_TITLE,
                                                   QHeaderView::Stretch);
  if (model_->rowCount() > 0) table_->setCurrentIndex(model_->index(0, 0));

  auto* foldersCaption = new QLabel(Translated(kPlanColumnFolders) + u':', this);
  folders_ = TextBox("planFolders", Translated(kPlanColumnFolders), kFolderLines, this);
  foldersCaption->setBuddy(folders_);
  const auto showFolders = [this](const QModelIndex& current) {
    folders_->setPlainText(model_->FoldersText(current.row()));
  };
  connect(table_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, showFolders);
  showFolders(table_->currentIndex());

  auto* warningsCaption = new QLabel(Translated(kPlanWarningsName) + u':', this);
  warnings_ = TextBox("planWarnings", Translated(kPlanWarningsName),
                      warnings.isEmpty() ? 1 : kWarningLines, this);
  warnings_->setPlainText(warnings.isEmpty() ? Translated(kPlanNoWarnings) : warnings.join(u'\n'));
  if (warnings.isEmpty()) warnings_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  warningsCaption->setBuddy(warnings_);

  notInAnyFile_ = ValueLabel(notInAnyFile, "planNotInAnyFile", this);
  totals_ = ValueLabel(totals, "planTotals", this);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  ok_ = buttons->button(QDialogButtonBox::Ok);
  ok_->setAccessibleName(ok_->text().remove(u'&'));
  ok_->setDefault(true);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(table_, 1);
  layout->addWidget(foldersCaption);
  layout->addWidget(folders_);
  layout->addWidget(notInAnyFile_);
  layout->addWidget(warningsCaption);
  layout->addWidget(warnings_);
  layout->addWidget(totals_);
  layout->addWidget(buttons);
  setTabOrder(table_, folders_);
  setTabOrder(folders_, warnings_);
  setTabOrder(warnings_, ok_);
  table_->setFocus();
}

QSize PlanPreviewDialog::sizeHint() const {
  const QSize base = QDialog::sizeHint();
  int width = 2 * table_->frameWidth() + table_->verticalScrollBar()->sizeHint().width();
  for (int column = 0; column < model_->columnCount(); ++column)
    width += table_->columnWidth(column);
  const int rows = std::clamp(model_->rowCount(), 3, kMostTableRows);
  const int rowHeight = table_->verticalHeader()->defaultSectionSize();
  const int tableHeight =
      table_->horizontalHeader()->sizeHint().height() + rows * rowHeight + 2 * table_->frameWidth();
  const int extra = std::max(0, tableHeight - table_->sizeHint().height());
  return QSize(std::clamp(width + 24, base.width(), kMostWidth), base.height() + extra);
}

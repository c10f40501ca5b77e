#include "manager/wizard/plan_table_model.h"

#include "manager/notes/messages.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPalette>

PlanTableModel::PlanTableModel(PlanTable table, QObject* parent)
    : QAbstractTableModel(parent), table_(std::move(table)) {}

int PlanTableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(table_.rows.size());
}

int PlanTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : COLUMN_COUNT;
}

QString PlanTableModel::FoldersText(int row) const {
  if (row < 0 || row >= rowCount()) return {};
  return PlanRowNote(table_.rows[static_cast<std::size_t>(row)]);
}

QString PlanTableModel::ToolTip(const PlanTableRow& row) const {
  QStringList lines{row.path};
  if (!row.made) lines << Translated(kPlanNotMade);
  if (!row.folders.isEmpty()) lines << Translated(kPlanColumnFolders) + u':' << row.folders;
  if (row.oversized) lines << Translated(kPlanOversized);
  return lines.join(u'\n');
}

QVariant PlanTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const PlanTableRow& row = table_.rows[static_cast<std::size_t>(index.row())];
  switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
      switch (index.column()) {
        case COLUMN_FILE: return QFileInfo(row.path).fileName();
        case COLUMN_TITLE: return row.made ? row.title : Translated(kPlanNotMade);
        case COLUMN_DOCUMENTS: return QString::number(row.documents);
        case COLUMN_MEGABYTES:
          return row.made ? MegabytesText(row.estimatedBytes) : QStringLiteral("-");
        default: return {};
      }
    case Qt::ToolTipRole: return ToolTip(row);
    case Qt::TextAlignmentRole:
      if (index.column() == COLUMN_DOCUMENTS || index.column() == COLUMN_MEGABYTES)
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
      return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::ForegroundRole:
      // A file that is not made, or would hold nothing, is drawn as disabled text.
      if (!row.made || row.documents == 0)
        return QPalette().brush(QPalette::Disabled, QPalette::Text);
      return {};
    default: return {};
  }
}

QVariant PlanTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return {};
  if (orientation == Qt::Vertical) return section + 1;
  switch (section) {
    case COLUMN_FILE: return Translated(kPlanColumnFile);
    case COLUMN_TITLE: return Translated(kPlanColumnTitle);
    case COLUMN_DOCUMENTS: return Translated(kPlanColumnDocuments);
    case COLUMN_MEGABYTES: return Translated(kPlanColumnSizeMegabytes);
    default: return {};
  }
}

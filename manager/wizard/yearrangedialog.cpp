#include "manager/wizard/yearrangedialog.h"

#include "manager/notes/messages.h"

#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QLabel>
#include <QTableWidget>

namespace {

// The leading decimal digits of `text`; none give 0.
std::int32_t LeadingNumber(const QString& text) {
  std::int64_t value = 0;
  for (const QChar c : text) {
    if (!c.isDigit() || value > 1'000'000'000) break;
    value = value * 10 + c.digitValue();
  }
  return static_cast<std::int32_t>(value);
}

QTableWidgetItem* YearCell(std::int32_t year) {
  auto* cell = new QTableWidgetItem;
  cell->setData(Qt::DisplayRole, year);
  return cell;
}

}  // namespace

CDlgYearRange::CDlgYearRange(vq::kit::IDialogs& dialogs, const SplitYearRangeList* input,
                             QWidget* parent, int currentYear)
    : CRangeDialog(dialogs, QStringLiteral("Year Range"), {QStringLiteral("From"), QStringLiteral("To")},
                   2, parent) {
  setObjectName(QStringLiteral("yearRangeDialog"));
  if (currentYear == 0) currentYear = QDate::currentDate().year();
  const auto makeList = [&](const QString& label, int column) {
    auto* caption = new QLabel(label, this);
    auto* list = new QComboBox(this);
    for (int year = currentYear; year >= kFirstYear; --year) list->addItem(QString::number(year));
    if (list->count() > 0) list->setCurrentIndex(0);
    list->setAccessibleName(label);
    caption->setBuddy(list);
    ControlsLayout()->addWidget(caption, 0, column);
    ControlsLayout()->addWidget(list, 1, column);
    return list;
  };
  m_pFrom = makeList(QStringLiteral("From"), 0);
  m_pTo = makeList(QStringLiteral("To"), 1);
  if (input != nullptr) {
    for (const ST_SPLIT_YEAR_RANGE* range : *input) {
      if (range != nullptr) AddYearRow(range->from, range->to);
    }
  }
}

CDlgYearRange::~CDlgYearRange() { qDeleteAll(m_result); }

void CDlgYearRange::UpdateData() {
  m_from = LeadingNumber(m_pFrom->currentText());
  m_to = LeadingNumber(m_pTo->currentText());
}

bool CDlgYearRange::CheckVisibleRange(QString& refusal) {
  UpdateData();
  if (m_from > m_to) {
    refusal = kMsgYearRangeOrder;
    return false;
  }
  for (int row = 0; row < Grid()->rowCount(); ++row) {
    const QTableWidgetItem* fromCell = Grid()->item(row, 0);
    const QTableWidgetItem* toCell = Grid()->item(row, 1);
    if (fromCell != nullptr && toCell != nullptr && fromCell->data(Qt::DisplayRole).toInt() == m_from &&
        toCell->data(Qt::DisplayRole).toInt() == m_to) {
      refusal = kMsgYearRangeDuplicate;
      return false;
    }
  }
  return true;
}

void CDlgYearRange::AddVisibleRange() { AddYearRow(m_from, m_to); }

void CDlgYearRange::AddYearRow(std::int32_t from, std::int32_t to) {
  AppendRow({YearCell(from), YearCell(to)});
}

void CDlgYearRange::BuildResult() {
  qDeleteAll(m_result);
  m_result.clear();
  for (int row = 0; row < Grid()->rowCount(); ++row) {
    auto* range = new ST_SPLIT_YEAR_RANGE;
    range->from = Grid()->item(row, 0)->data(Qt::DisplayRole).toInt();
    range->to = Grid()->item(row, 1)->data(Qt::DisplayRole).toInt();
    m_result.append(range);
  }
}

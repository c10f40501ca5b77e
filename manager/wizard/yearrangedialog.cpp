#include "manager/wizard/yearrangedialog.h"

#include "manager/notes/messages.h"

#include <QComboBox>
#include <QDate>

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

}  // namespace

CDlgYearRange::CDlgYearRange(vq::kit::IDialogs& dialogs, const SplitYearRangeList* input,
                             QWidget* parent, int currentYear)
    : CRangeDialog(dialogs, QStringLiteral("Year Range"), {QStringLiteral("From"), QStringLiteral("To")},
                   2, parent) {
  setObjectName(QStringLiteral("yearRangeDialog"));
  if (currentYear == 0) currentYear = QDate::currentDate().year();
  const auto makeList = [&](const QString& label, int column) {
    auto* list = new QComboBox(this);
    for (int year = currentYear; year >= kFirstYear; --year) list->addItem(QString::number(year));
    if (list->count() > 0) list->setCurrentIndex(0);
    PlaceControl(label, list, column);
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
  for (const GridRowId row : RowsShown()) {
    if (Cell(row, 0).toInt() == m_from && Cell(row, 1).toInt() == m_to) {
      refusal = kMsgYearRangeDuplicate;
      return false;
    }
  }
  return true;
}

void CDlgYearRange::AddVisibleRange() { AddYearRow(m_from, m_to); }

void CDlgYearRange::AddYearRow(std::int32_t from, std::int32_t to) { AppendRow({from, to}); }

void CDlgYearRange::BuildResult() {
  qDeleteAll(m_result);
  m_result.clear();
  for (const GridRowId row : RowsShown()) {
    auto* range = new ST_SPLIT_YEAR_RANGE;
    range->from = Cell(row, 0).toInt();
    range->to = Cell(row, 1).toInt();
    m_result.append(range);
  }
}

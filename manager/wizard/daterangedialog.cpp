#include "manager/wizard/daterangedialog.h"

#include "manager/notes/messages.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLocale>
#include <QTableWidget>

namespace {

constexpr int kFromValueColumn = 2;
constexpr int kToValueColumn = 3;
constexpr int kValueRole = Qt::UserRole;
constexpr int kStatusRole = Qt::UserRole + 1;

QDate DayOf(const COleDateTime& value) {
  return QDate(value.GetYear(), value.GetMonth(), value.GetDay());
}

// `day` at the time of day of `clock`.
COleDateTime WithDay(const COleDateTime& clock, QDate day) {
  return COleDateTime(day.year(), day.month(), day.day(), clock.GetHour(), clock.GetMinute(),
                      clock.GetSecond());
}

QTableWidgetItem* ValueCell(const COleDateTime& value) {
  auto* cell = new QTableWidgetItem;
  cell->setData(kValueRole, value.GetDate());
  cell->setData(kStatusRole, static_cast<int>(value.GetStatus()));
  return cell;
}

// A cell's date value; a cell that holds none gives an invalid date.
COleDateTime CellValue(const QTableWidgetItem* cell) {
  COleDateTime value;
  bool ok = false;
  const double raw = cell != nullptr ? cell->data(kValueRole).toDouble(&ok) : 0.0;
  if (!ok) {
    value.SetStatus(COleDateTime::invalid);
    return value;
  }
  value = COleDateTime(raw);
  value.SetStatus(static_cast<COleDateTime::DateTimeStatus>(cell->data(kStatusRole).toInt()));
  return value;
}

}  // namespace

CDlgDateRange::CDlgDateRange(vq::kit::IDialogs& dialogs, const SplitDateRangeList* input,
                             QWidget* parent)
    : CRangeDialog(dialogs, QStringLiteral("Date Range"),
                   {QStringLiteral("From"), QStringLiteral("To"), QStringLiteral("From"),
                    QStringLiteral("To")},
                   kFromValueColumn, parent),
      m_from(COleDateTime::GetCurrentTime()),
      m_to(m_from) {
  setObjectName(QStringLiteral("dateRangeDialog"));
  const auto makePicker = [this](const QString& label, int column) {
    auto* caption = new QLabel(label, this);
    auto* picker = new QDateEdit(DayOf(m_from), this);
    picker->setCalendarPopup(true);
    picker->setDisplayFormat(QLocale().dateFormat(QLocale::ShortFormat));
    picker->setAccessibleName(label);
    caption->setBuddy(picker);
    ControlsLayout()->addWidget(caption, 0, column);
    ControlsLayout()->addWidget(picker, 1, column);
    return picker;
  };
  m_pFrom = makePicker(QStringLiteral("From"), 0);
  m_pTo = makePicker(QStringLiteral("To"), 1);
  if (input != nullptr) {
    for (const ST_SPLIT_DATE_RANGE* range : *input) {
      if (range != nullptr) AddDateRow(range->from, range->to);
    }
  }
}

CDlgDateRange::~CDlgDateRange() { qDeleteAll(m_result); }

QString CDlgDateRange::FormatDay(const COleDateTime& value) {
  return QString::asprintf("%02d/%02d/%d", value.GetMonth(), value.GetDay(), value.GetYear());
}

void CDlgDateRange::UpdateData() {
  m_from = WithDay(m_from, m_pFrom->date());
  m_to = WithDay(m_to, m_pTo->date());
}

bool CDlgDateRange::CheckVisibleRange(QString& refusal) {
  UpdateData();
  if (m_from > m_to) {
    refusal = kMsgDateRangeOrder;
    return false;
  }
  const QString from = FormatDay(m_from);
  const QString to = FormatDay(m_to);
  for (int row = 0; row < Grid()->rowCount(); ++row) {
    const QTableWidgetItem* fromCell = Grid()->item(row, 0);
    const QTableWidgetItem* toCell = Grid()->item(row, 1);
    if (fromCell != nullptr && toCell != nullptr && fromCell->text() == from && toCell->text() == to) {
      refusal = kMsgDateRangeDuplicate;
      return false;
    }
  }
  return true;
}

void CDlgDateRange::AddVisibleRange() { AddDateRow(m_from, m_to); }

void CDlgDateRange::AddDateRow(const COleDateTime& from, const COleDateTime& to) {
  AppendRow({new QTableWidgetItem(FormatDay(from)), new QTableWidgetItem(FormatDay(to)),
             ValueCell(from), ValueCell(to)});
}

void CDlgDateRange::BuildResult() {
  qDeleteAll(m_result);
  m_result.clear();
  for (int row = 0; row < Grid()->rowCount(); ++row) {
    auto* range = new ST_SPLIT_DATE_RANGE;
    range->from = CellValue(Grid()->item(row, kFromValueColumn));
    range->to = CellValue(Grid()->item(row, kToValueColumn));
    m_result.append(range);
  }
}

#include "manager/wizard/daterangedialog.h"

#include "manager/notes/messages.h"

#include <QDateEdit>
#include <QDateTime>
#include <QLocale>

namespace {

constexpr int kFromValueColumn = 2;
constexpr int kToValueColumn = 3;

QDate DayOf(const COleDateTime& value) {
  return QDate(value.GetYear(), value.GetMonth(), value.GetDay());
}

// `day` at the time of day of `clock`.
COleDateTime WithDay(const COleDateTime& clock, QDate day) {
  return COleDateTime(day.year(), day.month(), day.day(), clock.GetHour(), clock.GetMinute(),
                      clock.GetSecond());
}

// A date value cell: the day and the time of day, kept in UTC so that no clock change moves it.
QVariant ValueCell(const COleDateTime& value) {
  if (value.GetStatus() != COleDateTime::valid) return QDateTime();
  return QDateTime(DayOf(value), QTime(value.GetHour(), value.GetMinute(), value.GetSecond()),
                   Qt::UTC);
}

// A cell's date value; a cell that holds none gives an invalid date.
COleDateTime CellValue(const QVariant& cell) {
  QDateTime stamp;
  if (cell.typeId() == QMetaType::QDateTime)
    stamp = cell.toDateTime();
  else if (cell.typeId() == QMetaType::QDate)
    stamp = QDateTime(cell.toDate(), QTime(0, 0), Qt::UTC);
  if (!stamp.isValid()) {
    COleDateTime invalid;
    invalid.SetStatus(COleDateTime::invalid);
    return invalid;
  }
  const QDate day = stamp.date();
  const QTime time = stamp.time();
  return COleDateTime(day.year(), day.month(), day.day(), time.hour(), time.minute(),
                      time.second());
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
    auto* picker = new QDateEdit(DayOf(m_from), this);
    picker->setCalendarPopup(true);
    picker->setDisplayFormat(QLocale().dateFormat(QLocale::ShortFormat));
    PlaceControl(label, picker, column);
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
  for (const GridRowId row : RowsShown()) {
    if (Cell(row, 0).toString() == from && Cell(row, 1).toString() == to) {
      refusal = kMsgDateRangeDuplicate;
      return false;
    }
  }
  return true;
}

void CDlgDateRange::AddVisibleRange() { AddDateRow(m_from, m_to); }

void CDlgDateRange::AddDateRow(const COleDateTime& from, const COleDateTime& to) {
  AppendRow({FormatDay(from), FormatDay(to), ValueCell(from), ValueCell(to)});
}

void CDlgDateRange::BuildResult() {
  qDeleteAll(m_result);
  m_result.clear();
  for (const GridRowId row : RowsShown()) {
    auto* range = new ST_SPLIT_DATE_RANGE;
    range->from = CellValue(Cell(row, kFromValueColumn));
    range->to = CellValue(Cell(row, kToValueColumn));
    m_result.append(range);
  }
}

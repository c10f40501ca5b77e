/*
 * Turns the two date pickers into ranges and keeps a list of them in step with the grid's rows.
 * CheckVisibleRange reads the pickers into m_from and m_to and judges them; AddVisibleRange then
 * appends those members without reading the pickers again, so the check has to come first. The
 * grid texts and the duplicate test both use FormatDay.
 */
#include "manager/wizard/daterangedialog.h"

#include "manager/notes/messages.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateEdit>
#include <QLocale>

namespace {

QDate DayOf(const COleDateTime& value) {
  return QDate(value.GetYear(), value.GetMonth(), value.GetDay());
}

// `day` at the time of day of `clock`.
COleDateTime WithDay(const COleDateTime& clock, QDate day) {
  return COleDateTime(day.year(), day.month(), day.day(), clock.GetHour(), clock.GetMinute(),
                      clock.GetSecond());
}

}  // namespace

CDlgDateRange::CDlgDateRange(vq::kit::IDialogs& dialogs, const SplitDateRangeList& ranges,
                             QWidget* parent)
    : CRangeDialog(dialogs, QCoreApplication::translate("Window", "Date Range"),
                   {QCoreApplication::translate("Window", "From"),
                    QCoreApplication::translate("Window", "To")},
                   parent),
      m_from(COleDateTime::GetCurrentTime()),
      m_to(m_from) {
  // m_from and m_to start from one clock reading, so they share a time of day and differ by their
  // day alone.
  setObjectName(QStringLiteral("dateRangeDialog"));
  const auto makePicker = [this](const QString& label, int column) {
    auto* picker = new QDateEdit(DayOf(m_from), this);
    picker->setCalendarPopup(true);
    // The language's short form, with the whole year: "19" typed would read as 1919.
    QString format = QLocale().dateFormat(QLocale::ShortFormat);
    // "yyyy" holds "yy" twice, so replacing without this test would turn a full year into eight
    // letters.
    if (!format.contains(QLatin1String("yyyy")))
      format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    picker->setDisplayFormat(format);
    PlaceControl(label, picker, column);
    return picker;
  };
  m_pFrom = makePicker(QCoreApplication::translate("Window", "From"), 0);
  m_pTo = makePicker(QCoreApplication::translate("Window", "To"), 1);
  // The given ranges go in without the order and duplicate checks of CheckVisibleRange.
  for (const ST_SPLIT_DATE_RANGE& range : ranges) AddRange(range);
}

void CDlgDateRange::ProposeRange(const COleDateTime& first, const COleDateTime& last) {
  m_pFrom->setDate(DayOf(first));
  m_pTo->setDate(DayOf(last));
}

QString CDlgDateRange::FormatDay(const COleDateTime& value) {
  // Month, day and year in the order of the user's language ("02/01/2022" in English).
  return QCoreApplication::translate("Window", "%1/%2/%3", "month/day/year of a date range")
      .arg(value.GetMonth(), 2, 10, QLatin1Char('0'))
      .arg(value.GetDay(), 2, 10, QLatin1Char('0'))
      .arg(value.GetYear());
}

void CDlgDateRange::UpdateData() {
  m_from = WithDay(m_from, m_pFrom->date());
  m_to = WithDay(m_to, m_pTo->date());
}

bool CDlgDateRange::CheckVisibleRange(QString& refusal) {
  UpdateData();
  // With equal times of day, a range from a day to that same day passes.
  if (m_from > m_to) {
    refusal = kMsgDateRangeOrder;
    return false;
  }
  const QString from = FormatDay(m_from);
  const QString to = FormatDay(m_to);
  // Comparing the day texts leaves out the time of day, which can differ in ranges from an earlier
  // dialog.
  for (const ST_SPLIT_DATE_RANGE& range : m_ranges) {
    if (FormatDay(range.from) == from && FormatDay(range.to) == to) {
      refusal = kMsgDateRangeDuplicate;
      return false;
    }
  }
  return true;
}

void CDlgDateRange::AddVisibleRange() { AddRange({m_from, m_to}); }

void CDlgDateRange::AddRange(const ST_SPLIT_DATE_RANGE& range) {
  // Model and grid grow together, which keeps range i on row i.
  m_ranges.append(range);
  AppendRow({FormatDay(range.from), FormatDay(range.to)});
}

void CDlgDateRange::RemoveRangeAt(int index) { m_ranges.removeAt(index); }

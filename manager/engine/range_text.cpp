/*
 * Formats date and year ranges as short text for titles, file names and the run record's key.
 */
#include "manager/engine/range_text.h"

#include <QStringList>

// Zero padding keeps eight digits for four-digit years, so 5 March 2015 gives 20150305 and such
// texts sort by date.
QString DayText(const COleDateTime& date) {
  return QStringLiteral("%1%2%3")
      .arg(date.GetYear(), 4, 10, QLatin1Char('0'))
      .arg(date.GetMonth(), 2, 10, QLatin1Char('0'))
      .arg(date.GetDay(), 2, 10, QLatin1Char('0'));
}

QString RangeText(const ST_SPLIT_DATE_RANGE& range) {
  return DayText(range.from) + u'-' + DayText(range.to);
}

QString RangeText(const ST_SPLIT_YEAR_RANGE& range) {
  return range.from == range.to ? QString::number(range.from)
                                : QStringLiteral("%1-%2").arg(range.from).arg(range.to);
}

/*
 * Builds the title of a target file by adding a suffix to the source's title, chosen by the kind
 * of split. TargetTitle picks the suffix and turns date or year ranges into text through the
 * RangeText overloads, while RangeTitle takes one range text that is ready. The joining itself is
 * left to WithSuffix.
 */
#include "manager/engine/target_title.h"

#include <QStringList>

// Pads with zeros, so 7 March 2015 gives "20150307" and the texts of four-digit years sort by
// date.
QString DayText(const COleDateTime& date) {
  return QStringLiteral("%1%2%3")
      .arg(date.GetYear(), 4, 10, QLatin1Char('0'))
      .arg(date.GetMonth(), 2, 10, QLatin1Char('0'))
      .arg(date.GetDay(), 2, 10, QLatin1Char('0'));
}

QString RangeText(const ST_SPLIT_DATE_RANGE& range) { return DayText(range.from) + u'-' + DayText(range.to); }

QString RangeText(const ST_SPLIT_YEAR_RANGE& range) {
  return range.from == range.to ? QString::number(range.from)
                                : QStringLiteral("%1-%2").arg(range.from).arg(range.to);
}

namespace {

// An empty suffix adds no space, so a date or year split without ranges keeps the bare title.
QString WithSuffix(const QString& title, const QString& suffix) {
  return suffix.isEmpty() ? title : title + u' ' + suffix;
}

}  // namespace

QString RangeTitle(const QString& sourceTitle, const QString& rangeText) {
  return WithSuffix(sourceTitle, rangeText);
}

QString TargetTitle(const QString& sourceTitle, const ST_SPLIT_OPTIONS& options, int part,
                    const QString& folder) {
  QStringList ranges;
  switch (options.operation) {
    case SPLIT_BY_SIZE:
      return WithSuffix(sourceTitle, QStringLiteral("(part %1)").arg(part));
    case SPLIT_BY_DATE:
      for (const ST_SPLIT_DATE_RANGE& range : options.dateRanges)
        ranges.append(RangeText(range));
      return WithSuffix(sourceTitle, ranges.join(QStringLiteral(", ")));
    case SPLIT_BY_YEAR:
      for (const ST_SPLIT_YEAR_RANGE& range : options.yearRanges) ranges.append(RangeText(range));
      return WithSuffix(sourceTitle, ranges.join(QStringLiteral(", ")));
    // "Projects" becomes "(Projects)"; an empty folder gives an empty suffix, not "()".
    case SPLIT_FOLDERS_MULTIPLE:
      // A name in parentheses already, such as "($Inbox)", is not wrapped again.
      if (folder.startsWith(u'(') && folder.endsWith(u')')) return WithSuffix(sourceTitle, folder);
      return WithSuffix(sourceTitle, folder.isEmpty() ? QString() : u'(' + folder + u')');
    default:
      return sourceTitle;
  }
}

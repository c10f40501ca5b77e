/*
 * Turns a note's date-time into the machine's local time and finds the first date or year range
 * that takes a value. ConvertCreatedDate repairs or refuses the raw parts, adds the zone offset to
 * reach universal time, then asks the system for local time. The yes-or-no range tests only ask
 * the index functions whether they found a range.
 */
#include "manager/engine/date_filter.h"

#include "platform/os/timezone.h"

#include <cstdint>

namespace {

// Both hours and minutes carry the sign, because the span adds them up: -3 and -30 together are
// three and a half hours back.
struct ZoneOffset {
  LNINT code;
  int hours;
  int minutes;
};

// Zones with minutes: minutes * 100 + hours, the sign being the direction.
constexpr ZoneOffset kZonesWithMinutes[] = {
    {3003, 3, 30},    {3009, 9, 30},    {-3003, -3, -30}, {-3004, -4, -30},
    {-3005, -5, -30}, {-3006, -6, -30}, {-3009, -9, -30}, {-3010, -10, -30},
    {-3011, -11, -30}, {-4505, -5, -45}, {-4512, -12, -45},
};

// Parts that do not fit 16 bits, including the -1 a getter returns for an unreadable date, become
// 65535, which is no calendar part.
std::uint16_t SystemPart(int part) {
  return part < 0 || part > 65535 ? std::uint16_t{65535} : static_cast<std::uint16_t>(part);
}

}  // namespace

COleDateTime ApplyNotesTimeZone(COleDateTime value, LNINT code) {
  // Whole-hour reading first: code 6 is 0.25 day. The table must override it for the other codes,
  // as 3003 would otherwise add about 125 days instead of 3:30.
  COleDateTimeSpan offset(static_cast<double>(code) / 24.0);
  for (const ZoneOffset& zone : kZonesWithMinutes) {
    if (zone.code == code) {
      offset = COleDateTimeSpan(0, zone.hours, zone.minutes, 0);
      break;
    }
  }
  // The addition returns a value that is not valid unchanged, so the status is set before it.
  value.SetStatus(COleDateTime::valid);
  return value + offset;
}

bool ConvertCreatedDate(const LNDatetime& dateTime, COleDateTime& value) {
  // A null kind alone is not refused; a value that still has a date goes on.
  if (dateTime.GetKind() == LNDATETIME_KIND_NULL && !dateTime.HasDate()) return false;

  LNINT hour = 0, minute = 0, second = 0, hundredths = 0;
  if (dateTime.HasTime()) dateTime.GetTime(&hour, &minute, &second, &hundredths);
  // Hour 24 passes here and fails as a calendar value below.
  const bool timeGood = !(hour > 24 || minute > 59 || second > 59);
  // A bad time becomes midnight and the date is kept; timeGood remembers it, since with a bad date
  // as well nothing usable is left.
  if (!timeGood) hour = minute = second = 0;

  LNINT month = 0, day = 0, year = 0;
  if (dateTime.HasDate()) dateTime.GetDate(&month, &day, &year);
  // Only ranges are tested here: 31 February passes, is not replaced by today, and is refused when
  // clock turns out invalid.
  if (!(month >= 1 && month <= 12 && day >= 1 && day <= 31 && year >= 1950 && year <= 2999)) {
    if (!timeGood) return false;
    const COleDateTime today = COleDateTime::GetCurrentTime();
    year = today.GetYear();
    month = today.GetMonth();
    day = today.GetDay();
  }

  const COleDateTime clock(year, month, day, hour, minute, second);
  if (clock.GetStatus() != COleDateTime::valid) return false;

  value = ApplyNotesTimeZone(clock, dateTime.GetTimeZone());

  vq::os::SystemTime universal;
  universal.year = SystemPart(value.GetYear());
  universal.month = SystemPart(value.GetMonth());
  universal.day = SystemPart(value.GetDay());
  universal.hour = SystemPart(value.GetHour());
  universal.minute = SystemPart(value.GetMinute());
  universal.second = SystemPart(value.GetSecond());
  vq::os::SystemTime local;
  // value already holds the universal time, so a failed conversion or an invalid local result
  // simply leaves it there.
  if (vq::os::SystemTimeToTzSpecificLocalTime(universal, local)) {
    const COleDateTime localValue(local.year, local.month, local.day, local.hour, local.minute,
                                  local.second);
    if (localValue.GetStatus() == COleDateTime::valid) value = localValue;
  }
  return true;
}

int DateRangeIndex(const COleDateTime& value, const SplitDateRangeList& ranges) {
  // Cut to midnight, so a note of 18:00 on the range's last day still matches an end stored as
  // 00:00. The start is cut too, while the end needs no cut: midnight is never later than a time
  // on the same day.
  const COleDateTime day(value.GetYear(), value.GetMonth(), value.GetDay(), 0, 0, 0);
  for (qsizetype i = 0; i < ranges.size(); ++i) {
    const ST_SPLIT_DATE_RANGE& range = ranges[i];
    const COleDateTime from(range.from.GetYear(), range.from.GetMonth(), range.from.GetDay(), 0, 0,
                            0);
    if (day >= from && day <= range.to) return static_cast<int>(i);
  }
  return -1;
}

bool IsInDateRanges(const COleDateTime& value, const SplitDateRangeList& ranges) {
  return DateRangeIndex(value, ranges) >= 0;
}

int YearRangeIndex(const COleDateTime& value, const SplitYearRangeList& ranges) {
  // An unreadable value gives year -1, which lies outside any range of real years.
  const int year = value.GetYear();
  for (qsizetype i = 0; i < ranges.size(); ++i) {
    if (ranges[i].from <= year && year <= ranges[i].to) return static_cast<int>(i);
  }
  return -1;
}

bool IsInYearRanges(const COleDateTime& value, const SplitYearRangeList& ranges) {
  return YearRangeIndex(value, ranges) >= 0;
}

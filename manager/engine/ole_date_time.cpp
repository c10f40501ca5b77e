/*
 * Holds a date and time as one double: whole days from 30 December 1899, with the time of day as
 * the fraction. SetDateTime encodes through DayNumber; Read decodes through CivilFromDayNumber and
 * serves the part getters. Before day zero the plain number does not follow time, so addition and
 * ordering go through ToTimeLine, and a sum returns through FromTimeLine.
 */
#include "manager/engine/ole_date_time.h"

#include <cmath>
#include <ctime>

namespace {

// Readable days: 1 January 100 to 31 December 9999.
constexpr std::int64_t kFirstDay = -657434;
constexpr std::int64_t kLastDay = 2958465;
constexpr std::int64_t kSecondsPerDay = 86400;

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// month must already be 1 to 12, as it indexes the table.
int DaysInMonth(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Days since 30 December 1899 of a proleptic Gregorian date.
std::int64_t DayNumber(int year, int month, int day) {
  // Years are counted from March, which puts the leap day last, so month lengths before it follow
  // one formula. January and February belong to the year before.
  const std::int64_t y = month <= 2 ? year - 1 : year;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t yearOfEra = y - era * 400;
  const std::int64_t dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
  const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  // An era is 400 years, 146097 days. The constants move day zero from 1 March of year 0 to 30
  // December 1899: that date gives era 4 and dayOfEra 109511, so 584388 + 109511 - 719468 + 25569
  // = 0.
  return era * 146097 + dayOfEra - 719468 + 25569;
}

// The inverse of DayNumber. Number 0 gives era 4, yearOfEra 299, dayOfYear 304 and mp 9, which is
// 30 December 1899.
void CivilFromDayNumber(std::int64_t number, int& year, int& month, int& day) {
  const std::int64_t z = number - 25569 + 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const std::int64_t dayOfEra = z - era * 146097;
  const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const std::int64_t mp = (5 * dayOfYear + 2) / 153;
  day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
}

// The encoding is not monotonic before 1899-12-30 (the fraction counts
// forward from a negative day); these map it to and from a plain time line.
double ToTimeLine(double date) {
  // 06:00 on 29 December 1899 is stored as -1.25 and becomes -0.75, a quarter day after -1.
  if (date >= 0) return date;
  const double day = std::trunc(date);
  return day - (date - day);
}

double FromTimeLine(double line) {
  if (line >= 0) return line;
  // floor, not trunc, finds the day here: -0.75 belongs to day -1 and returns to -1.25.
  const double day = std::floor(line);
  return day - (line - day);
}

}  // namespace

COleDateTime::COleDateTime(int year, int month, int day, int hour, int minute, int second) {
  SetDateTime(year, month, day, hour, minute, second);
}

bool COleDateTime::SetDateTime(int year, int month, int day, int hour, int minute, int second) {
  // The month test must stand before DaysInMonth, so that a bad month never reaches its table.
  const bool ok = year >= 100 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
                  day <= DaysInMonth(year, month) && hour >= 0 && hour <= 23 && minute >= 0 &&
                  minute <= 59 && second >= 0 && second <= 59;
  if (!ok) {
    date_ = 0.0;
    status_ = invalid;
    return false;
  }
  const double days = static_cast<double>(DayNumber(year, month, day));
  const double time = (hour * 3600.0 + minute * 60.0 + second) / static_cast<double>(kSecondsPerDay);
  // Before day zero the time is subtracted, so the whole part still names the day.
  date_ = days >= 0 ? days + time : days - time;
  status_ = valid;
  return true;
}

COleDateTime COleDateTime::GetCurrentTime() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  if (localtime_r(&now, &local) == nullptr) {
    COleDateTime result;
    result.status_ = invalid;
    return result;
  }
  // A leap second of 60 is lowered to 59, since SetDateTime would refuse it.
  return COleDateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                      local.tm_min, local.tm_sec > 59 ? 59 : local.tm_sec);
}

bool COleDateTime::Read(Parts& parts) const {
  if (status_ != valid || !std::isfinite(date_)) return false;
  const double whole = std::trunc(date_);
  if (whole < static_cast<double>(kFirstDay) || whole > static_cast<double>(kLastDay)) return false;
  std::int64_t day = static_cast<std::int64_t>(whole);
  // Rounding to whole seconds absorbs the error of the binary fraction, which could otherwise show
  // 11:59:59 for noon. fabs serves days before zero, whose fraction is negative.
  std::int64_t seconds = std::llround(std::fabs(date_ - whole) * static_cast<double>(kSecondsPerDay));
  if (seconds >= kSecondsPerDay) {  // rounded up to the next midnight
    seconds -= kSecondsPerDay;
    ++day;
    if (day > kLastDay) return false;
  }
  CivilFromDayNumber(day, parts.year, parts.month, parts.day);
  parts.hour = static_cast<int>(seconds / 3600);
  parts.minute = static_cast<int>(seconds / 60 % 60);
  parts.second = static_cast<int>(seconds % 60);
  return true;
}

// Like the other getters, decodes the value anew and gives -1 when it cannot be read.
int COleDateTime::GetYear() const {
  Parts p{};
  return Read(p) ? p.year : -1;
}
int COleDateTime::GetMonth() const {
  Parts p{};
  return Read(p) ? p.month : -1;
}
int COleDateTime::GetDay() const {
  Parts p{};
  return Read(p) ? p.day : -1;
}
int COleDateTime::GetHour() const {
  Parts p{};
  return Read(p) ? p.hour : -1;
}
int COleDateTime::GetMinute() const {
  Parts p{};
  return Read(p) ? p.minute : -1;
}
int COleDateTime::GetSecond() const {
  Parts p{};
  return Read(p) ? p.second : -1;
}

COleDateTime COleDateTime::operator+(COleDateTimeSpan span) const {
  if (status_ != valid) return *this;
  // Half a day added to -1.25 is -0.75 + 0.5 = -0.25 on the time line, stored as -1.75: 18:00 the
  // same day. Adding directly would give -0.75, which reads as the next day.
  return COleDateTime(FromTimeLine(ToTimeLine(date_) + span.GetTotalDays()));
}

bool COleDateTime::operator==(const COleDateTime& other) const {
  if (status_ != other.status_) return false;
  // Two null values are equal, but two invalid ones are not.
  if (status_ == null) return true;
  return status_ == valid && date_ == other.date_;
}

bool COleDateTime::operator<(const COleDateTime& other) const {
  // Compared on the time line, as the stored -1.75 is later than -1.25. A value that is not valid
  // is never less than another, nor greater.
  return status_ == valid && other.status_ == valid && ToTimeLine(date_) < ToTimeLine(other.date_);
}

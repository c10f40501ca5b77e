/*
 * Checks a UTC calendar time part by part, turns it into a count of seconds with timegm, and has
 * localtime_r break that count down again under the zone rules in force. The caller's output is
 * written only after each step has succeeded, so a failure leaves it as it was. Milliseconds take
 * no part in the conversion and are copied across.
 */
#include "platform/os/timezone.h"

#include <cerrno>
#include <ctime>

namespace vq::os {
namespace {

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// The month is tested before the day because DaysInMonth uses month - 1 as an index into a table
// of twelve. dayOfWeek is not looked at.
bool IsValid(const SystemTime& t) {
  return t.year >= 1601 && t.year <= 30827 && t.month >= 1 && t.month <= 12 && t.day >= 1 &&
         t.day <= DaysInMonth(t.year, t.month) && t.hour <= 23 && t.minute <= 59 && t.second <= 59 &&
         t.milliseconds <= 999;
}

}  // namespace

bool SystemTimeToTzSpecificLocalTime(const SystemTime& universal, SystemTime& local) {
  if (!IsValid(universal)) return false;

  std::tm utc{};
  utc.tm_year = universal.year - 1900;
  utc.tm_mon = universal.month - 1;
  utc.tm_mday = universal.day;
  utc.tm_hour = universal.hour;
  utc.tm_min = universal.minute;
  utc.tm_sec = universal.second;
  errno = 0;
  const std::time_t seconds = timegm(&utc);
  // -1 is also the correct count for 1969-12-31 23:59:59, so only errno, cleared just before the
  // call, tells an error from that second.
  if (seconds == static_cast<std::time_t>(-1) && errno != 0) return false;

  // The zone may have changed since the last call (tests and users set TZ).
  tzset();
  std::tm out{};
  if (localtime_r(&seconds, &out) == nullptr) return false;
  const long year = static_cast<long>(out.tm_year) + 1900;
  // 65535 marks a part that cannot be given, so 65534 is the last year that can be returned.
  if (year < 1 || year > 65534) return false;

  local.year = static_cast<std::uint16_t>(year);
  local.month = static_cast<std::uint16_t>(out.tm_mon + 1);
  local.dayOfWeek = static_cast<std::uint16_t>(out.tm_wday);
  local.day = static_cast<std::uint16_t>(out.tm_mday);
  local.hour = static_cast<std::uint16_t>(out.tm_hour);
  local.minute = static_cast<std::uint16_t>(out.tm_min);
  local.second = static_cast<std::uint16_t>(out.tm_sec);
  local.milliseconds = universal.milliseconds;
  return true;
}

}  // namespace vq::os

/*
 * Turns the two words of a date value into text and orders two such values. HasDate decides, for
 * the ISO text and for the comparison alike, whether a value counts as a date; the replica ID
 * prints the raw words without that check.
 */
#include "platform/odsfile/ods_timedate.h"

#include <cstdio>

namespace vq::ods {
namespace {

constexpr uint32_t kHundredthsPerDay = 24u * 60u * 60u * 100u;
constexpr uint32_t kDayMask = 0x00FFFFFFu;
constexpr uint32_t kFirstJulianDay = 1721426;  // 0001-01-01
constexpr uint32_t kLastJulianDay = 5373484;   // 9999-12-31

bool HasDate(const OdsTimedate& value) {
  const uint32_t day = value.dayAndZone & kDayMask;
  return value.hundredths < kHundredthsPerDay && day >= kFirstJulianDay && day <= kLastJulianDay;
}

}  // namespace

std::string TimedateToIso(const OdsTimedate& value) {
  if (!HasDate(value)) return {};
  // Julian day number to the Gregorian calendar (Richards' algorithm).
  const int64_t jdn = value.dayAndZone & kDayMask;
  // Day 2451545 gives f = 2452959, e = 9811839 and h = 1532, hence day 1, month 1 and year 6715 -
  // 4716 + 1 = 2000.
  const int64_t f = jdn + 1401 + (((4 * jdn + 274277) / 146097) * 3) / 4 - 38;
  const int64_t e = 4 * f + 3;
  const int64_t h = 5 * ((e % 1461) / 4) + 2;
  const int64_t day = (h % 153) / 5 + 1;
  const int64_t month = (h / 153 + 2) % 12 + 1;
  // The calculation counts years from March, so the last term moves January and February into the
  // following year.
  const int64_t year = e / 1461 - 4716 + (14 - month) / 12;
  const uint32_t t = value.hundredths;
  char text[40];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02u:%02u:%02u.%02uZ", static_cast<int>(year),
                static_cast<int>(month), static_cast<int>(day), t / 360000u, t / 6000u % 60u,
                t / 100u % 60u, t % 100u);
  return text;
}

// The result refers to one of the arguments and must not outlive it; on a tie between dates it is
// `a`.
const OdsTimedate& LaterTimedate(const OdsTimedate& a, const OdsTimedate& b) {
  if (!HasDate(a)) return b;
  if (!HasDate(b)) return a;
  const uint32_t dayA = a.dayAndZone & kDayMask;
  const uint32_t dayB = b.dayAndZone & kDayMask;
  if (dayA != dayB) return dayA > dayB ? a : b;
  return a.hundredths >= b.hundredths ? a : b;
}

std::string TimedateToReplicaId(const OdsTimedate& value) {
  char text[20];
  std::snprintf(text, sizeof text, "%08X:%08X", value.dayAndZone, value.hundredths);
  return text;
}

}  // namespace vq::ods

// Universal time to the machine's local time, the way Windows'
// SystemTimeToTzSpecificLocalTime does it without an explicit zone: the
// machine's zone rules (the TZ variable is honoured) with the daylight-saving
// rule in force at that moment.
#pragma once

#include <cstdint>

namespace vq::os {

// A broken-down calendar time. A part that cannot be given is 65535.
struct SystemTime {
  std::uint16_t year = 0;
  std::uint16_t month = 0;      // 1..12
  std::uint16_t dayOfWeek = 0;  // 0 = Sunday; ignored on input
  std::uint16_t day = 0;        // 1..31
  std::uint16_t hour = 0;
  std::uint16_t minute = 0;
  std::uint16_t second = 0;
  std::uint16_t milliseconds = 0;

  friend bool operator==(const SystemTime&, const SystemTime&) = default;
};

// Converts `universal` to local time into `local`. False (and `local`
// untouched) when a part is out of range (year 1601..30827, a real calendar
// day, hour 0..23, minute and second 0..59, milliseconds 0..999) or the
// result cannot be expressed.
bool SystemTimeToTzSpecificLocalTime(const SystemTime& universal, SystemTime& local);

}  // namespace vq::os

/*
 * Converts UTC times to the local zone named by TZ, once across a day boundary and once with parts
 * that are out of range. Each test sets TZ itself, so the zone of the machine has no effect.
 */
#include "platform/os/timezone.h"

#include "tests/support/scoped_env.h"

#include <gtest/gtest.h>

namespace {

using vq::os::SystemTime;

// Leaves dayOfWeek at its default; a test that expects a weekday has to set it.
SystemTime At(int year, int month, int day, int hour, int minute = 0, int second = 0) {
  SystemTime t;
  t.year = static_cast<std::uint16_t>(year);
  t.month = static_cast<std::uint16_t>(month);
  t.day = static_cast<std::uint16_t>(day);
  t.hour = static_cast<std::uint16_t>(hour);
  t.minute = static_cast<std::uint16_t>(minute);
  t.second = static_cast<std::uint16_t>(second);
  return t;
}

TEST(SystemTimeToTzSpecificLocalTime, ConvertsWithTheZoneOfTz) {
  // The offset in TZ counts westward and is subtracted: 02:15:09 less 5:30 is 20:45:09 the day
  // before, 29 February in the leap year 2020.
  const ScopedEnv tz("TZ", "<-0530>5:30");  // five and a half hours west
  SystemTime local;
  ASSERT_TRUE(vq::os::SystemTimeToTzSpecificLocalTime(At(2020, 3, 1, 2, 15, 9), local));
  SystemTime expected = At(2020, 2, 29, 20, 45, 9);
  expected.dayOfWeek = 6;  // Saturday
  EXPECT_EQ(local, expected);
}

TEST(SystemTimeToTzSpecificLocalTime, RefusesPartsOutOfRange) {
  const ScopedEnv tz("TZ", "UTC0");
  const SystemTime bad[] = {
      At(2019, 2, 29, 0), At(2020, 13, 1, 0), At(2020, 1, 0, 0),     At(2020, 1, 1, 24),
      At(2020, 1, 1, 0, 60), At(2020, 1, 1, 0, 0, 60), At(1600, 12, 31, 0), At(65535, 1, 1, 0),
  };
  for (const SystemTime& t : bad) {
    // A recognizable value, to show that a refusal leaves the output alone.
    SystemTime local = At(1, 1, 1, 1);
    EXPECT_FALSE(vq::os::SystemTimeToTzSpecificLocalTime(t, local)) << t.year << "-" << t.month << "-" << t.day;
    EXPECT_EQ(local, At(1, 1, 1, 1));
  }
}

}  // namespace

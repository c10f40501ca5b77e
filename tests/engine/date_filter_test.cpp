/*
 * Checks the steps that turn a document's creation date into a yes or no for a split by date or
 * year. ApplyNotesTimeZone brings a clock reading to universal time, ConvertCreatedDate goes on to
 * local time and settles unusable parts, and the two range functions compare the result with a
 * list. Local time depends on the TZ variable, so every ConvertCreatedDate test sets it before
 * converting.
 */
#include "manager/engine/date_filter.h"

#include "tests/support/scoped_env.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// SetDate takes month, day, year, while the arguments here run from year down to second. Parts out
// of range are passed on unchanged, as the tests below need.
LNDatetime Created(int year, int month, int day, int hour, int minute, int second, int zone) {
  LNDatetime dt;
  dt.SetDate(month, day, year);
  dt.SetTime(hour, minute, second);
  dt.SetTimeZone(zone);
  return dt;
}

// Holds no seconds, so comparisons made through it do not notice a difference in them.
struct Ymdhm {
  int year, month, day, hour, minute;
  friend bool operator==(const Ymdhm&, const Ymdhm&) = default;
};

Ymdhm Of(const COleDateTime& v) { return {v.GetYear(), v.GetMonth(), v.GetDay(), v.GetHour(), v.GetMinute()}; }

// Stands in the same namespace as Ymdhm so that GoogleTest finds it by argument lookup and prints
// readable values on failure.
std::ostream& operator<<(std::ostream& os, const Ymdhm& t) {
  return os << t.year << "-" << t.month << "-" << t.day << " " << t.hour << ":" << t.minute;
}

TEST(ApplyNotesTimeZone, CodesGiveUniversalTime) {
  // Positive codes lie west and add time, negative ones lie east and subtract it. In a four-digit
  // code the first two digits are minutes and the last two hours: -3005 is 5:30 east, so 10:00
  // becomes 4:30, and -4512 is 12:45 east, giving 21:15 the day before.
  struct Case {
    LNINT code;
    Ymdhm universal;
  };
  // A clock reading of 10:00 on 15 June 2020.
  const Case cases[] = {
      {0, {2020, 6, 15, 10, 0}},      {5, {2020, 6, 15, 15, 0}},      {-1, {2020, 6, 15, 9, 0}},
      {12, {2020, 6, 15, 22, 0}},     {-3005, {2020, 6, 15, 4, 30}},  {3003, {2020, 6, 15, 13, 30}},
      {3009, {2020, 6, 15, 19, 30}},  {-3003, {2020, 6, 15, 6, 30}},  {-3004, {2020, 6, 15, 5, 30}},
      {-3006, {2020, 6, 15, 3, 30}},  {-3009, {2020, 6, 15, 0, 30}},  {-3010, {2020, 6, 14, 23, 30}},
      {-3011, {2020, 6, 14, 22, 30}}, {-4505, {2020, 6, 15, 4, 15}},  {-4512, {2020, 6, 14, 21, 15}},
      // Not in the table of zones with minutes: whole hours (125 days 4 hours).
      {3004, {2020, 10, 18, 14, 0}},
  };
  const COleDateTime clock(2020, 6, 15, 10, 0, 0);
  for (const Case& c : cases) {
    const COleDateTime utc = ApplyNotesTimeZone(clock, c.code);
    EXPECT_EQ(Of(utc), c.universal) << "code " << c.code;
    EXPECT_EQ(utc.GetStatus(), COleDateTime::valid);
  }
  // The null status of the input is not carried over: the result is marked valid.
  COleDateTime nullValue;
  nullValue.SetStatus(COleDateTime::null);
  EXPECT_EQ(ApplyNotesTimeZone(nullValue, 1).GetStatus(), COleDateTime::valid);
}

TEST(ConvertCreatedDate, LocalZoneDecidesTheYear) {
  // The sign in a POSIX TZ value is reversed, so -1 means east. 23:30 universal time on 31
  // December 2019 becomes 0:30 on 1 January 2020, and the year filter must go by that local year.
  const ScopedEnv tz("TZ", "<+01>-1");  // one hour east, no daylight saving
  COleDateTime value;
  ASSERT_TRUE(ConvertCreatedDate(Created(2019, 12, 31, 23, 30, 0, 0), value));
  EXPECT_EQ(Of(value), (Ymdhm{2020, 1, 1, 0, 30}));

  const SplitYearRangeList only2020{{2020, 2020}};
  const SplitYearRangeList only2019{{2019, 2019}};
  EXPECT_TRUE(IsInYearRanges(value, only2020));
  EXPECT_FALSE(IsInYearRanges(value, only2019));
}

TEST(ConvertCreatedDate, DaylightSavingOfThatDate) {
  // Without the zone's data its daylight saving rules are unknown and the expected hours could not
  // come out, so the test is skipped.
  if (!std::filesystem::exists("/usr/share/zoneinfo/Europe/Berlin"))
    GTEST_SKIP() << "no time-zone data for Europe/Berlin";
  const ScopedEnv tz("TZ", "Europe/Berlin");
  COleDateTime summer, winter;
  // Summer time adds two hours, so 22:30 moves to 0:30 the next day; the January date below gets
  // one hour and stays on its day.
  ASSERT_TRUE(ConvertCreatedDate(Created(2020, 7, 1, 22, 30, 0, 0), summer));
  ASSERT_TRUE(ConvertCreatedDate(Created(2020, 1, 15, 22, 30, 0, 0), winter));
  EXPECT_EQ(Of(summer), (Ymdhm{2020, 7, 2, 0, 30}));
  EXPECT_EQ(Of(winter), (Ymdhm{2020, 1, 15, 23, 30}));
  // Notes zone -1 (one hour east) in winter: the same wall clock.
  COleDateTime local;
  ASSERT_TRUE(ConvertCreatedDate(Created(2020, 1, 15, 8, 0, 0, -1), local));
  EXPECT_EQ(Of(local), (Ymdhm{2020, 1, 15, 8, 0}));
}

TEST(ConvertCreatedDate, PartsOutOfRange) {
  // With local time equal to universal time, the expected values show only the handling of the
  // parts and the zone code.
  const ScopedEnv tz("TZ", "UTC0");
  LNDatetime kindNull;
  kindNull.SetTime(10, 0, 0);
  kindNull.SetKind(LNDATETIME_KIND_NULL);
  LNDatetime kindNullWithDate = Created(2020, 5, 5, 10, 0, 0, 0);
  kindNullWithDate.SetKind(LNDATETIME_KIND_NULL);
  // No time is set, so midnight is used, and the zone still counts: 0:00 at two hours west is 2:00
  // universal time.
  LNDatetime dateOnly;
  dateOnly.SetDate(5, 5, 2020);
  dateOnly.SetTimeZone(2);

  // The rows show the fallbacks: a good time with an unusable date takes today's date, a bad time
  // with a good date becomes midnight, and two bad parts fail. Hour 24 and 31 April fail outright,
  // unlike hour 25 and month 13.
  struct Case {
    const char* name;
    LNDatetime in;
    bool ok;
    Ymdhm expected;  // year 0: today at the given time
  };
  const Case cases[] = {
      {"empty date-time", LNDatetime(), false, {}},
      {"kind null without date", kindNull, false, {}},
      {"kind null with date", kindNullWithDate, true, {2020, 5, 5, 10, 0}},
      {"date without time", dateOnly, true, {2020, 5, 5, 2, 0}},
      {"hour 24", Created(2020, 5, 5, 24, 0, 0, 0), false, {}},
      {"hour 25 is not a good time: midnight", Created(2020, 5, 5, 25, 10, 0, 0), true, {2020, 5, 5, 0, 0}},
      {"second 60: midnight", Created(2020, 5, 5, 7, 10, 60, 0), true, {2020, 5, 5, 0, 0}},
      {"minute 60: midnight", Created(2020, 5, 5, 7, 60, 0, 0), true, {2020, 5, 5, 0, 0}},
      {"year 1949, good time", Created(1949, 5, 5, 7, 10, 0, 0), true, {0, 0, 0, 7, 10}},
      {"year 3000, good time", Created(3000, 5, 5, 7, 10, 0, 0), true, {0, 0, 0, 7, 10}},
      {"month 13, good time", Created(2020, 13, 5, 7, 10, 0, 0), true, {0, 0, 0, 7, 10}},
      {"year 1949, bad time", Created(1949, 5, 5, 7, 60, 0, 0), false, {}},
      {"day 31 of April", Created(2020, 4, 31, 7, 0, 0, 0), false, {}},
      {"1950 and 2999 are used", Created(1950, 1, 1, 0, 0, 0, 0), true, {1950, 1, 1, 0, 0}},
      {"2999", Created(2999, 12, 31, 23, 0, 0, 0), true, {2999, 12, 31, 23, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Taken before and after the call because the day may change in between; a result dated today
    // may match either day.
    const COleDateTime before = COleDateTime::GetCurrentTime();
    // An arbitrary starting value that shows whether a failed conversion wrote to its output.
    COleDateTime value(123.5);
    EXPECT_EQ(ConvertCreatedDate(c.in, value), c.ok);
    const COleDateTime after = COleDateTime::GetCurrentTime();
    if (!c.ok) {
      EXPECT_EQ(value, COleDateTime(123.5));  // untouched
    } else if (c.expected.year == 0) {
      const Ymdhm got = Of(value);
      const Ymdhm day1{before.GetYear(), before.GetMonth(), before.GetDay(), c.expected.hour, c.expected.minute};
      const Ymdhm day2{after.GetYear(), after.GetMonth(), after.GetDay(), c.expected.hour, c.expected.minute};
      EXPECT_TRUE(got == day1 || got == day2) << got;
    } else {
      EXPECT_EQ(Of(value), c.expected);
    }
  }
}

TEST(ConvertCreatedDate, KeepsUniversalTimeWhenNoLocalTime) {
  const ScopedEnv tz("TZ", "UTC0");
  // A zone code that carries the time before the year 100: no local time.
  const LNINT farEast = -20'000'000;
  // Twenty million hours are about 2280 years, which takes 2020 below year 100, the earliest that
  // COleDateTime can express. The call still succeeds and hands back the universal value, whose
  // year reads as -1.
  COleDateTime value;
  ASSERT_TRUE(ConvertCreatedDate(Created(2020, 5, 5, 10, 0, 0, farEast), value));
  EXPECT_EQ(value, ApplyNotesTimeZone(COleDateTime(2020, 5, 5, 10, 0, 0), farEast));
  EXPECT_EQ(value.GetYear(), -1);
}

class DateRanges : public testing::Test {
 protected:
  void Add(COleDateTime from, COleDateTime to) { list_.append(ST_SPLIT_DATE_RANGE{from, to}); }
  bool In(const COleDateTime& v) const { return IsInDateRanges(v, list_); }

  SplitDateRangeList list_;
};

TEST_F(DateRanges, WholeDaysBothEndsIncluded) {
  // "From" is later in the day than "to", yet the whole of 1 March matches: only the dates of the
  // bounds count, not their times.
  Add(COleDateTime(2020, 3, 1, 15, 0, 0), COleDateTime(2020, 3, 1, 0, 0, 0));
  EXPECT_TRUE(In(COleDateTime(2020, 3, 1, 0, 0, 0)));
  EXPECT_TRUE(In(COleDateTime(2020, 3, 1, 23, 59, 0)));
  EXPECT_FALSE(In(COleDateTime(2020, 3, 2, 0, 0, 0)));
  EXPECT_FALSE(In(COleDateTime(2020, 2, 29, 23, 59, 59)));
}

TEST_F(DateRanges, NoListOrNoMatchingEntry) {
  const COleDateTime v(2020, 3, 1, 12, 0, 0);
  EXPECT_FALSE(In(v));  // empty list
  Add(COleDateTime(2020, 1, 1, 0, 0, 0), COleDateTime(2020, 2, 1, 0, 0, 0));
  EXPECT_FALSE(In(v));
  // From here one range covers the value, and the next adds a second match. The earlier range that
  // misses must not end the search.
  Add(COleDateTime(2020, 2, 1, 0, 0, 0), COleDateTime(2020, 12, 31, 0, 0, 0));
  Add(COleDateTime(2020, 3, 1, 0, 0, 0), COleDateTime(2020, 3, 31, 0, 0, 0));  // overlaps
  EXPECT_TRUE(In(v));
  // A value that cannot be read matches nothing.
  EXPECT_FALSE(In(COleDateTime(1e9)));
}

TEST_F(DateRanges, BoundsNotValidNeverMatch) {
  COleDateTime nullTo(2030, 1, 1, 0, 0, 0);
  // The date itself stays readable and would include June 2020, so only the null status can keep
  // this range from matching.
  nullTo.SetStatus(COleDateTime::null);
  Add(COleDateTime(2020, 2, 30, 0, 0, 0), COleDateTime(2030, 1, 1, 0, 0, 0));  // invalid from
  Add(COleDateTime(2000, 1, 1, 0, 0, 0), COleDateTime(2030, 13, 1, 0, 0, 0));  // invalid to
  Add(COleDateTime(2000, 1, 1, 0, 0, 0), nullTo);
  EXPECT_FALSE(In(COleDateTime(2020, 6, 1, 0, 0, 0)));
}

TEST(IsInYearRanges, Ranges) {
  // The ranges overlap and both end years count: 2010 matches only the first, 2020 only the
  // second, 2012 both. The value 0.0 in the cases is 30 December 1899, outside both.
  const SplitYearRangeList list{{2010, 2012}, {2011, 2020}};
  struct Case {
    COleDateTime value;
    bool in;
  };
  const Case cases[] = {
      {COleDateTime(2010, 1, 1, 0, 0, 0), true},  {COleDateTime(2012, 12, 31, 23, 59, 59), true},
      {COleDateTime(2020, 6, 1, 0, 0, 0), true},  {COleDateTime(2009, 12, 31, 23, 59, 59), false},
      {COleDateTime(2021, 1, 1, 0, 0, 0), false}, {COleDateTime(0.0), false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsInYearRanges(c.value, list), c.in) << c.value.GetYear();
  EXPECT_FALSE(IsInYearRanges(COleDateTime(2011, 1, 1, 0, 0, 0), {}));
  // An unreadable value is year -1, inside a range that reaches below it.
  EXPECT_TRUE(IsInYearRanges(COleDateTime(1e9), {{-5, 5}}));
}

}  // namespace

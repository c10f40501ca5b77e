/*
 * Builds date values from calendar fields or from a raw day number, then checks the status, the
 * number and the fields they give back. Field checks go through Read and ExpectFields, which
 * compare one field at a time so that a failure names the field. The tests share no state, and the
 * cases gather around the limits: the first and last years, leap days, the epoch of 30 December
 * 1899, and values that are null or invalid.
 */
#include "manager/engine/ole_date_time.h"

#include <gtest/gtest.h>

namespace {

struct Fields {
  int year, month, day, hour, minute, second;
};

Fields Read(const COleDateTime& v) {
  return {v.GetYear(), v.GetMonth(), v.GetDay(), v.GetHour(), v.GetMinute(), v.GetSecond()};
}

void ExpectFields(const COleDateTime& v, Fields f) {
  const Fields got = Read(v);
  EXPECT_EQ(got.year, f.year);
  EXPECT_EQ(got.month, f.month);
  EXPECT_EQ(got.day, f.day);
  EXPECT_EQ(got.hour, f.hour);
  EXPECT_EQ(got.minute, f.minute);
  EXPECT_EQ(got.second, f.second);
}

TEST(COleDateTime, ValidityRules) {
  struct Case {
    Fields in;
    bool valid;
  };
  // Limits stand beside their neighbours: years 100 and 9999 pass while 99 and 10000 fail. 1900
  // has no 29 February, being divisible by 100 but not by 400; 2000 has one.
  const Case cases[] = {
      {{2020, 2, 29, 23, 59, 59}, true},  {{2019, 2, 29, 0, 0, 0}, false},
      {{1900, 2, 29, 0, 0, 0}, false},    {{2000, 2, 29, 0, 0, 0}, true},
      {{100, 1, 1, 0, 0, 0}, true},       {{99, 12, 31, 0, 0, 0}, false},
      {{9999, 12, 31, 23, 59, 59}, true}, {{10000, 1, 1, 0, 0, 0}, false},
      {{2020, 0, 1, 0, 0, 0}, false},     {{2020, 13, 1, 0, 0, 0}, false},
      {{2020, 4, 31, 0, 0, 0}, false},    {{2020, 4, 0, 0, 0, 0}, false},
      {{2020, 1, 1, 24, 0, 0}, false},    {{2020, 1, 1, -1, 0, 0}, false},
      {{2020, 1, 1, 0, 60, 0}, false},    {{2020, 1, 1, 0, 0, 60}, false},
  };
  for (const Case& c : cases) {
    const COleDateTime v(c.in.year, c.in.month, c.in.day, c.in.hour, c.in.minute, c.in.second);
    SCOPED_TRACE(testing::Message() << c.in.year << "-" << c.in.month << "-" << c.in.day << " "
                                    << c.in.hour << ":" << c.in.minute << ":" << c.in.second);
    EXPECT_EQ(v.GetStatus() == COleDateTime::valid, c.valid);
    if (c.valid) {
      ExpectFields(v, c.in);
    } else {
      EXPECT_EQ(v.GetYear(), -1);
      EXPECT_EQ(v.GetSecond(), -1);
    }
  }
}

TEST(COleDateTime, EncodingAroundTheEpoch) {
  EXPECT_DOUBLE_EQ(COleDateTime(1899, 12, 30, 0, 0, 0).GetDate(), 0.0);
  // 1 January 1900 is two days after the epoch and 18:00 is 18/24 of a day, so the number is 2.75.
  EXPECT_DOUBLE_EQ(COleDateTime(1900, 1, 1, 18, 0, 0).GetDate(), 2.75);
  EXPECT_DOUBLE_EQ(COleDateTime(2020, 1, 1, 0, 0, 0).GetDate(), 43831.0);
  // Before the epoch the fraction still counts forward from midnight.
  EXPECT_DOUBLE_EQ(COleDateTime(1899, 12, 29, 6, 0, 0).GetDate(), -1.25);
  ExpectFields(COleDateTime(-1.25), {1899, 12, 29, 6, 0, 0});
  // The whole part -2 gives 28 December; the fraction, read without its sign, gives 0.75 of a day,
  // or 18:00.
  ExpectFields(COleDateTime(-2.75), {1899, 12, 28, 18, 0, 0});
  // Read to the nearest second, carrying into the next day.
  ExpectFields(COleDateTime(43831.0 - 0.2 / 86400), {2020, 1, 1, 0, 0, 0});
  ExpectFields(COleDateTime(43831.0 + 1.6 / 86400), {2020, 1, 1, 0, 0, 2});
}

TEST(COleDateTime, NotReadable) {
  COleDateTime nullValue;
  nullValue.SetStatus(COleDateTime::null);
  EXPECT_EQ(nullValue.GetYear(), -1);
  EXPECT_EQ(COleDateTime(1e9).GetYear(), -1);  // beyond the year 9999
  EXPECT_EQ(COleDateTime(-700000.0).GetMonth(), -1);  // before the year 100
}

TEST(COleDateTime, Comparisons) {
  const COleDateTime early(2020, 3, 1, 0, 0, 0);
  const COleDateTime late(2020, 3, 1, 0, 0, 1);
  COleDateTime invalid(2020, 13, 1, 0, 0, 0);
  // null2 holds 5.0 so that its equality with null1 has to come from the status and not from the
  // number.
  COleDateTime null1, null2(5.0);
  null1.SetStatus(COleDateTime::null);
  null2.SetStatus(COleDateTime::null);

  EXPECT_TRUE(early < late);
  EXPECT_TRUE(late > early);
  EXPECT_TRUE(early <= early);
  EXPECT_TRUE(early >= early);
  EXPECT_FALSE(late <= early);
  EXPECT_TRUE(early == COleDateTime(2020, 3, 1, 0, 0, 0));

  // Points in time before the epoch: 29 Dec 06:00 is before 29 Dec 12:00,
  // although -1.25 > -1.5 as numbers.
  EXPECT_TRUE(COleDateTime(-1.25) < COleDateTime(-1.5));
  // -1.75 is 29 December 18:00, six hours before the epoch.
  EXPECT_TRUE(COleDateTime(-1.75) < COleDateTime(0.0));

  // Nothing is before or after a value that is not valid.
  EXPECT_FALSE(invalid < early);
  EXPECT_FALSE(invalid > early);
  // An operator <= written as the negation of > would return true here.
  EXPECT_FALSE(early <= invalid);
  EXPECT_FALSE(null1 < early);
  // Equal: both null whatever their number; two invalid values are not equal.
  EXPECT_TRUE(null1 == null2);
  EXPECT_TRUE(null1 <= null2);
  EXPECT_FALSE(invalid == COleDateTime(2021, 13, 1, 0, 0, 0));
  EXPECT_FALSE(null1 == COleDateTime(0.0));
}

TEST(COleDateTime, AddSpan) {
  const COleDateTime v(2019, 12, 31, 23, 30, 0);
  ExpectFields(v + COleDateTimeSpan(0, 1, 0, 0), {2020, 1, 1, 0, 30, 0});
  ExpectFields(v - COleDateTimeSpan(1, 0, 30, 0), {2019, 12, 30, 23, 0, 0});
  // Across the epoch in both directions.
  ExpectFields(COleDateTime(1899, 12, 30, 3, 0, 0) - COleDateTimeSpan(0, 6, 0, 0), {1899, 12, 29, 21, 0, 0});
  ExpectFields(COleDateTime(-1.25) + COleDateTimeSpan(1.0), {1899, 12, 30, 6, 0, 0});
  COleDateTime invalid(2020, 2, 30, 0, 0, 0);
  // Arithmetic keeps the invalid status instead of producing a readable date.
  EXPECT_EQ((invalid + COleDateTimeSpan(1.0)).GetStatus(), COleDateTime::invalid);
}

}  // namespace

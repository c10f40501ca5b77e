// COleDateTime: a calendar value as the split options and the date filters
// keep it: days since 30 December 1899 as a double plus a status.
//
// The integer part is the day and the fraction the time of day. Before
// 30 December 1899 the integer part is negative while the fraction still
// counts forward from midnight: -1.25 is 29 December 1899, 06:00. Values are
// read to the nearest second. A value is readable for days of the years 100
// to 9999; Get* return -1 for anything else and for a value not valid.
#pragma once

#include <cstdint>

// A span of days (fractions are parts of a day); may be negative.
class COleDateTimeSpan {
 public:
  constexpr COleDateTimeSpan() = default;
  constexpr COleDateTimeSpan(double days) : days_(days) {}  // NOLINT: a span is a number of days
  constexpr COleDateTimeSpan(std::int64_t days, int hours, int minutes, int seconds)
      : days_(static_cast<double>(days) + (hours * 3600.0 + minutes * 60.0 + seconds) / 86400.0) {}

  constexpr double GetTotalDays() const { return days_; }
  constexpr COleDateTimeSpan operator-() const { return COleDateTimeSpan(-days_); }

 private:
  double days_ = 0.0;
};

class COleDateTime {
 public:
  enum DateTimeStatus : std::int32_t { valid = 0, invalid = 1, null = 2 };

  // 30 December 1899, 00:00, valid.
  constexpr COleDateTime() = default;
  // A raw value in the encoding above, valid.
  explicit constexpr COleDateTime(double date) : date_(date) {}
  // Valid when year is 100..9999, month 1..12, day a day of that month,
  // hour 0..23, minute and second 0..59; otherwise invalid (value 0).
  COleDateTime(int year, int month, int day, int hour, int minute, int second);

  static COleDateTime GetCurrentTime();  // the local clock, to the second

  bool SetDateTime(int year, int month, int day, int hour, int minute, int second);
  DateTimeStatus GetStatus() const { return status_; }
  void SetStatus(DateTimeStatus status) { status_ = status; }
  double GetDate() const { return date_; }  // the raw value

  int GetYear() const;
  int GetMonth() const;
  int GetDay() const;
  int GetHour() const;
  int GetMinute() const;
  int GetSecond() const;

  // The result of a valid value is valid; a null value stays null and an
  // invalid one invalid.
  COleDateTime operator+(COleDateTimeSpan span) const;
  COleDateTime operator-(COleDateTimeSpan span) const { return *this + -span; }
  COleDateTime& operator+=(COleDateTimeSpan span) { return *this = *this + span; }

  // Earlier and later compare points in time and are false unless both
  // values are valid. Equal: same status, and both valid with the same raw
  // value or both null.
  bool operator==(const COleDateTime& other) const;
  bool operator<(const COleDateTime& other) const;
  bool operator>(const COleDateTime& other) const { return other < *this; }
  bool operator<=(const COleDateTime& other) const { return *this < other || *this == other; }
  bool operator>=(const COleDateTime& other) const { return *this > other || *this == other; }

 private:
  struct Parts {
    int year, month, day, hour, minute, second;
  };
  bool Read(Parts& parts) const;

  double date_ = 0.0;
  DateTimeStatus status_ = valid;
};

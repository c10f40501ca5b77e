// LNDatetime: a Notes date-time value as stored with a note: a date part, a
// time part (with hundredths), a Notes time-zone code, a daylight-saving flag
// and three markers: has-date, has-time and kind. Values are kept exactly as
// given, so out-of-range parts (year 1949, hour 24) survive a round trip.
//
// Notes zone codes: whole hours, or minutes * 100 + hours for zones with
// minutes; positive codes lie west of Greenwich (the offset is added to the
// clock reading to reach universal time).
//
// Thread: a plain value; thread-compatible.
#pragma once

#include "lnglobal.h"

enum : LNINT {
  LNDATETIME_KIND_DATETIME = 0,  // a date and/or time value
  LNDATETIME_KIND_DATEONLY = 1,
  LNDATETIME_KIND_TIMEONLY = 2,
  LNDATETIME_KIND_NULL = 3,      // no value; what an empty LNDatetime holds
};

class LNDatetime {
 public:
  LNDatetime() = default;

  LNSTATUS GetDate(LNINT* month, LNINT* day, LNINT* year) const {
    if (month) *month = month_;
    if (day) *day = day_;
    if (year) *year = year_;
    return LNNOERROR;
  }
  LNSTATUS GetTime(LNINT* hour, LNINT* minute, LNINT* second, LNINT* hundredths) const {
    if (hour) *hour = hour_;
    if (minute) *minute = minute_;
    if (second) *second = second_;
    if (hundredths) *hundredths = hundredths_;
    return LNNOERROR;
  }
  LNINT GetTimeZone() const { return zone_; }
  bool GetIsDST() const { return dst_; }
  bool HasDate() const { return hasDate_; }
  bool HasTime() const { return hasTime_; }
  LNINT GetKind() const { return kind_; }
  bool IsNull() const { return kind_ == LNDATETIME_KIND_NULL && !hasDate_ && !hasTime_; }

  // Setting a date or time part also sets its marker and makes the kind
  // LNDATETIME_KIND_DATETIME unless a kind was set explicitly afterwards.
  void SetDate(LNINT month, LNINT day, LNINT year) {
    month_ = month; day_ = day; year_ = year; hasDate_ = true;
    if (kind_ == LNDATETIME_KIND_NULL) kind_ = LNDATETIME_KIND_DATETIME;
  }
  void SetTime(LNINT hour, LNINT minute, LNINT second, LNINT hundredths = 0) {
    hour_ = hour; minute_ = minute; second_ = second; hundredths_ = hundredths; hasTime_ = true;
    if (kind_ == LNDATETIME_KIND_NULL) kind_ = LNDATETIME_KIND_DATETIME;
  }
  void SetTimeZone(LNINT zone) { zone_ = zone; }
  void SetIsDST(bool dst) { dst_ = dst; }
  void SetHasDate(bool on) { hasDate_ = on; }
  void SetHasTime(bool on) { hasTime_ = on; }
  void SetKind(LNINT kind) { kind_ = kind; }

  friend bool operator==(const LNDatetime&, const LNDatetime&) = default;

 private:
  LNINT year_ = 0, month_ = 0, day_ = 0;
  LNINT hour_ = 0, minute_ = 0, second_ = 0, hundredths_ = 0;
  LNINT zone_ = 0;
  bool dst_ = false;
  bool hasDate_ = false;
  bool hasTime_ = false;
  LNINT kind_ = LNDATETIME_KIND_NULL;
};

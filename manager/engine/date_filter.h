// The date and year tests of a split: a note's creation date-time brought
// from its Notes time zone to the machine's local time, and compared with the
// user's date or year ranges.
#pragma once

#include "manager/engine/ole_date_time.h"
#include "manager/engine/split_options.h"
#include "platform/lcppn/lndatetime.h"

// Converts a Notes date-time to local time into `value`. False when it holds
// no date (kind null), or its parts make no calendar value; `value` is then
// left as it was. A date outside 1950..2999 (or not a real month and day)
// is replaced by today's date when the time of day is good. When the local
// time cannot be found the universal time is kept.
bool ConvertCreatedDate(const LNDatetime& dateTime, COleDateTime& value);

// Adds a Notes zone code's offset to a clock reading (giving universal time):
// whole hours, or one of the half- and three-quarter-hour codes. The result
// is always valid.
COleDateTime ApplyNotesTimeZone(COleDateTime value, LNINT code);

// True when value's day lies in one of the ranges (whole days, both ends
// included). A range with a bound that is not valid never matches; an empty
// list gives false.
bool IsInDateRanges(const COleDateTime& value, const SplitDateRangeList& ranges);

// True when value's year lies in one of the ranges (both ends included).
bool IsInYearRanges(const COleDateTime& value, const SplitYearRangeList& ranges);

// The first range that takes `value` (ranges in the user's order), or -1.
int DateRangeIndex(const COleDateTime& value, const SplitDateRangeList& ranges);
int YearRangeIndex(const COleDateTime& value, const SplitYearRangeList& ranges);

// A date or year range as the titles and file names of a split show it, so
// that the files of one split tell themselves apart ("Mail of Anna Berg
// 2015-2017", mail_20150101-20151231.nsf). The titles themselves are the
// operations' rules' (split_operation.h).
//
// Thread: plain functions, safe from any thread.
#pragma once

#include "manager/engine/split_options.h"

#include <QString>

// A range as titles and file names show it: days as YYYYMMDD-YYYYMMDD,
// years as 2015-2017 (or 2015 alone).
QString DayText(const COleDateTime& date);
QString RangeText(const ST_SPLIT_DATE_RANGE& range);
QString RangeText(const ST_SPLIT_YEAR_RANGE& range);

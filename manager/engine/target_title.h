// The title a new target file gets: the source's title and what the file
// holds, so that the files of one split tell themselves apart in a client's
// list of databases ("Mail of Anna Berg (part 2)", "Mail of Anna Berg
// 2015-2017", "Mail of Anna Berg ($Inbox)").
#pragma once

#include "manager/engine/split_options.h"

#include <QString>

// A range as titles and file names show it: days as YYYYMMDD-YYYYMMDD,
// years as 2015-2017 (or 2015 alone).
QString DayText(const COleDateTime& date);
QString RangeText(const ST_SPLIT_DATE_RANGE& range);
QString RangeText(const ST_SPLIT_YEAR_RANGE& range);

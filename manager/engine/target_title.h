// The title a new target file gets: the source's title and what the file
// holds, so that the files of one split tell themselves apart in a client's
// list of databases ("Mail of Anna Berg (part 2)", "Mail of Anna Berg
// 2015-2017", "Mail of Anna Berg ($Inbox)").
#pragma once

#include "manager/engine/split_options.h"

#include <QString>

// `part` counts a size split's files from 1; `folder` is the Notes name of
// the view or folder a file of its own is made for (one file per folder).
QString TargetTitle(const QString& sourceTitle, const ST_SPLIT_OPTIONS& options, int part,
                    const QString& folder);

// A range as titles and file names show it: days as YYYYMMDD-YYYYMMDD,
// years as 2015-2017 (or 2015 alone).
QString DayText(const COleDateTime& date);
QString RangeText(const ST_SPLIT_DATE_RANGE& range);
QString RangeText(const ST_SPLIT_YEAR_RANGE& range);
// The title of a file holding one range's documents.
QString RangeTitle(const QString& sourceTitle, const QString& rangeText);

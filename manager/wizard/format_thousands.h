// FormatThousands: a 64-bit number as text with "," between groups of three digits, as
// the window shows file sizes ("1,234,567"); the German translation separates them with ".".
// A negative number keeps its sign in front of the first group ("-1", "-1,000"). Any thread.
#pragma once

#include <QString>

#include <cstdint>

QString FormatThousands(std::int64_t value);

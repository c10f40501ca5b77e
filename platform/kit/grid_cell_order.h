// CompareGridCells: the order in which the grid sorts cell values.
#pragma once

#include <QVariant>

// Negative, zero or positive as `a` sorts before, with or after `b`. Empty
// cells come first; numbers compare by value, dates and times by time, and
// everything else as text, ignoring letter case unless that is all that
// differs.
int CompareGridCells(const QVariant& a, const QVariant& b);

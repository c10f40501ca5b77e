/*
 * Orders two cell values by the first rule that fits both: emptiness, number, time, then text. A
 * mixed pair such as the number 10 and the text "9" falls through to text, where "10" comes first.
 */
#include "platform/kit/grid_cell_order.h"

#include <QDate>
#include <QDateTime>
#include <QString>

namespace {

bool IsNumber(const QVariant& v) {
  switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
      return true;
    default:
      return false;
  }
}

bool IsTime(const QVariant& v) {
  return v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate;
}

QDateTime AsDateTime(const QVariant& v) {
  // A plain date counts as its midnight, so it sorts before 09:00 on the same day.
  return v.typeId() == QMetaType::QDate ? v.toDate().startOfDay() : v.toDateTime();
}

template <typename T>
int Order(const T& a, const T& b) {
  return a < b ? -1 : (b < a ? 1 : 0);
}

}  // namespace

int CompareGridCells(const QVariant& a, const QVariant& b) {
  const bool aEmpty = !a.isValid() || a.isNull();
  const bool bEmpty = !b.isValid() || b.isNull();
  // false sorts before true, hence the negation; two empty cells are equal.
  if (aEmpty || bEmpty) return Order(!aEmpty, !bEmpty);
  if (IsNumber(a) && IsNumber(b)) {
    const bool integral = a.typeId() != QMetaType::Double && b.typeId() != QMetaType::Double;
    // Whole numbers stay integers because a double cannot tell neighbours apart above 2^53.
    return integral ? Order(a.toLongLong(), b.toLongLong()) : Order(a.toDouble(), b.toDouble());
  }
  if (IsTime(a) && IsTime(b)) return Order(AsDateTime(a), AsDateTime(b));
  const QString at = a.toString();
  const QString bt = b.toString();
  const int folded = at.compare(bt, Qt::CaseInsensitive);
  // "ABC" and "abc" tie when folded; the second comparison puts "ABC" first, so differing texts
  // never compare equal.
  return folded != 0 ? folded : at.compare(bt, Qt::CaseSensitive);
}

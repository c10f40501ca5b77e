/*
 * Cuts the number's decimal text into groups of three from the right and joins them with the
 * translated separator.
 */
#include "manager/wizard/format_thousands.h"

#include <QCoreApplication>
#include <QStringList>

QString FormatThousands(std::int64_t value) {
  QString digits = QString::number(value);
  QString sign;
  if (digits.startsWith(u'-')) {
    // The sign is no digit: grouped with them, -100 would read "-,100".
    sign = QStringLiteral("-");
    digits.remove(0, 1);
  }
  QStringList groups;
  while (digits.size() > 2) {
    groups.prepend(digits.right(3));
    digits.chop(3);
  }
  // 1234567 leaves "1" here; 123456 leaves nothing, and an empty group would put a separator in
  // front.
  if (!digits.isEmpty()) groups.prepend(digits);
  return sign + groups.join(QCoreApplication::translate("Window", ",", "thousands separator"));
}

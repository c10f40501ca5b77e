/*
 * Turns a status into its layer message followed by the code, or the code alone without a message.
 */
#include "tools/nsfstatus.h"

QString NsfStatusText(LNSTATUS status) {
  char buffer[512] = {};
  LNGetErrorMessageText(status, buffer, sizeof buffer, false);
  const QString code = QStringLiteral("status 0x%1").arg(status, 4, 16, QLatin1Char('0'));
  if (buffer[0] == '\0') return code;
  return QString::fromUtf8(buffer) + QStringLiteral(" (") + code + QLatin1Char(')');
}

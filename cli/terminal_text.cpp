/*
 * Copies a text character by character, dropping control characters except, on request, the line
 * feed.
 */
#include "cli/terminal_text.h"

QString TerminalText(const QString& text, bool keepNewlines) {
  QString printable;
  printable.reserve(text.size());
  for (const QChar c : text) {
    const bool control = c.category() == QChar::Other_Control;
    if (!control || (keepNewlines && c == u'\n')) printable.append(c);
  }
  return printable;
}

/*
 * Translates a text by two routes: ShownText first looks the whole text up, then has Refill match
 * it against each English pattern, pull out the filled-in parts and set them into the pattern's
 * translation. The parts go back through ShownText, so a message nested in another is translated
 * too.
 */
#include "manager/engine/shown_text.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringList>

namespace {

const QRegularExpression& PlaceholderPattern() {
  static const QRegularExpression placeholder(QStringLiteral("<<[A-Z_]+>>|%[1-9]"));
  return placeholder;
}

// `text` made from the English `pattern` by filling its placeholders: the same made from the
// pattern's translation. False when it is not.
bool Refill(QLatin1String pattern, const QString& text,
            std::initializer_list<QLatin1String> patterns, QString& shown) {
  const QString english(pattern);
  // Most texts part at the words before the first placeholder.
  const qsizetype first = english.indexOf(PlaceholderPattern());
  if (first < 0 || !text.startsWith(QStringView(english).left(first))) return false;
  QString expression = QStringLiteral("^");
  QStringList names;
  qsizetype at = 0;
  // Each placeholder becomes a greedy group and the words between are escaped: with "%1 of %2", "3
  // of 10" gives "3" and "10", while "a of b of c" gives "a of b" and "c".
  for (const QRegularExpressionMatch& m : PlaceholderPattern().globalMatch(english)) {
    expression += QRegularExpression::escape(english.mid(at, m.capturedStart() - at)) +
                  QStringLiteral("(.*)");
    names.append(m.captured());
    at = m.capturedEnd();
  }
  expression += QRegularExpression::escape(english.mid(at)) + u'$';
  const QRegularExpressionMatch filled =
      QRegularExpression(expression, QRegularExpression::DotMatchesEverythingOption).match(text);
  if (!filled.hasMatch()) return false;
  const QString translated = QCoreApplication::translate("Messages", pattern.data());
  shown.clear();
  at = 0;
  for (const QRegularExpressionMatch& m : PlaceholderPattern().globalMatch(translated)) {
    shown += translated.mid(at, m.capturedStart() - at);
    // Looked up by name because a translation may reorder: "%2: %1" then shows "10: 3". A
    // placeholder the English lacks stays as written.
    const qsizetype index = names.indexOf(m.captured());
    shown += index < 0 ? m.captured()
                       : ShownText(filled.captured(static_cast<int>(index) + 1), patterns);
    at = m.capturedEnd();
  }
  shown += translated.mid(at);
  return true;
}

}  // namespace

QString ShownText(const QString& text, std::initializer_list<QLatin1String> patterns) {
  const QString whole = QCoreApplication::translate("Messages", text.toUtf8().constData());
  // translate returns its input when it finds no translation, so an equal result means the
  // patterns are still to be tried.
  if (whole != text) return whole;
  QString shown;
  for (const QLatin1String pattern : patterns) {
    if (Refill(pattern, text, patterns, shown)) return shown;
  }
  return text;
}

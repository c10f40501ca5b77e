#include "manager/notes/notes_text.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

QString NotesErrorText(LNSTATUS code) {
  std::array<char, 512> buffer{};
  try {
    LNGetErrorMessageText(code, buffer.data(), buffer.size(), true);
  } catch (LNSTATUS) {
  } catch (const char*) {
  }
  buffer.back() = '\0';
  return QString::fromLocal8Bit(buffer.data());
}

QString NotesThrownText(const char* text) {
  return text ? QString::fromLocal8Bit(text) : QString();
}

QString LNStringToText(const LNString& value) {
  const LNINT length = value.GetLength();
  // A length the layer cannot tell (-1): room for every byte, cut at the first zero.
  const LNINT bufferSize = length >= 0 ? 2 * length + 1 : static_cast<LNINT>(value.str().size()) + 1;
  std::vector<char16_t> buffer(static_cast<std::size_t>(bufferSize), u'\0');
  LNStringTranslate(value, 0, bufferSize, buffer.data());
  if (length < 0) return QString::fromUtf16(buffer.data());
  return QString::fromUtf16(buffer.data(), length);
}

LNString TextToLNString(const QString& text) {
  // The translation stops at a zero: a name holding NUL characters goes
  // over piece by piece, so that it is kept whole.
  std::string joined;
  qsizetype start = 0;
  for (;;) {
    const qsizetype zero = text.indexOf(QChar(u'\0'), start);
    const QString piece = text.mid(start, zero < 0 ? -1 : zero - start);
    LNString translated;
    LNStringTranslate(reinterpret_cast<const char16_t*>(piece.utf16()), 0, &translated);
    if (zero < 0 && start == 0) return translated;
    joined += translated.str();
    if (zero < 0) return LNString(std::move(joined));
    joined += '\0';
    start = zero + 1;
  }
}

/*
 * Converts between UTF-8 LNString and UTF-16 through lnutf, and returns LNERR_BAD_ARGUMENT for a
 * nonzero character set or a null target before writing anything.
 */
#include "platform/lcppn/lnstring.h"

#include "platform/lcppn/lnresult.h"
#include "platform/lcppn/lnutf.h"

#include <algorithm>

LNINT LNString::GetLength() const { return static_cast<LNINT>(lnutf::Utf16Length(text_)); }

LNSTATUS LNStringTranslate(const char16_t* wide, LNINT charset, LNString* out) {
  if (charset != 0 || out == nullptr) return LNResult(LNERR_BAD_ARGUMENT);
  *out = LNString(lnutf::FromUtf16(wide));
  return LNNOERROR;
}

LNSTATUS LNStringTranslate(const LNString& text, LNINT charset, LNINT bufferSize, char16_t* buffer) {
  if (charset != 0 || buffer == nullptr || bufferSize <= 0) return LNResult(LNERR_BAD_ARGUMENT);
  const std::u16string wide = lnutf::ToUtf16(text.str());
  // One unit is kept for the terminator: with bufferSize 4 and five units of text, count is 3, or
  // 2 if the third is a high surrogate.
  std::size_t count = std::min(wide.size(), static_cast<std::size_t>(bufferSize - 1));
  // Never leave half of a surrogate pair at the cut.
  if (count > 0 && count < wide.size() && wide[count - 1] >= 0xD800 && wide[count - 1] <= 0xDBFF) --count;
  std::copy_n(wide.begin(), count, buffer);
  buffer[count] = 0;
  return LNNOERROR;
}

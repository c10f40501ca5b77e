// LNString: a Notes text, held as UTF-8. LNStringTranslate converts to and
// from UTF-16 (character set 0 is the only one and means UTF-16 <-> UTF-8).
//
// Thread: a plain value, thread-compatible; the translations run on any thread.
#pragma once

#include "lnglobal.h"

#include <string>

class LNString {
 public:
  LNString() = default;
  LNString(const char* utf8) : text_(utf8 ? utf8 : "") {}  // NOLINT: implicit like the API
  LNString(std::string utf8) : text_(std::move(utf8)) {}   // NOLINT

  // Number of UTF-16 code units the text translates to.
  LNINT GetLength() const;
  bool IsEmpty() const { return text_.empty(); }
  const char* c_str() const { return text_.c_str(); }
  const std::string& str() const { return text_; }

  friend bool operator==(const LNString&, const LNString&) = default;

 private:
  std::string text_;
};

// UTF-16 (zero-terminated) -> LNString.
LNSTATUS LNStringTranslate(const char16_t* wide, LNINT charset, LNString* out);
// LNString -> UTF-16 into `buffer` of `bufferSize` code units, always
// zero-terminated; a longer text is cut.
LNSTATUS LNStringTranslate(const LNString& text, LNINT charset, LNINT bufferSize, char16_t* buffer);

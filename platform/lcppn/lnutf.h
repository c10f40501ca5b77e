// UTF-8 / UTF-16 conversion and a simple case fold for names. Invalid input
// never fails: a bad UTF-8 byte or a lone surrogate becomes U+FFFD.
//
// Thread: any (no state).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace lnutf {

// Decodes the code point at `pos` and advances `pos` past it.
char32_t NextCodePoint(std::string_view utf8, std::size_t& pos);
void AppendUtf8(std::string& out, char32_t cp);

std::u16string ToUtf16(std::string_view utf8);
std::string FromUtf16(const char16_t* wide);
std::size_t Utf16Length(std::string_view utf8);

// Lower-cases Latin, Greek and Cyrillic letters; for case-insensitive name
// matches of views and folders.
std::string FoldCase(std::string_view utf8);

}  // namespace lnutf

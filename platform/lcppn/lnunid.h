// Universal ids: 16 random bytes per note, shown as 32 upper-case hex digits.
// They are the only random values that reach a database file.
//
// Thread: any (each thread draws from a generator of its own).
#pragma once

#include <array>
#include <string>
#include <string_view>

using LNUnid = std::array<unsigned char, 16>;

namespace lnunid {

LNUnid New();
std::string Format(const LNUnid& unid);
// Accepts exactly 32 hex digits of either case.
bool Parse(std::string_view text, LNUnid* unid);

}  // namespace lnunid

// Texts stored in Notes' own character set (LMBCS), turned into UTF-8. Owns nothing;
// a text that is not valid LMBCS comes back with replacement characters, never fails.
#pragma once

#include <cstddef>
#include <string>

namespace vq::ods {

std::string LmbcsToUtf8(const unsigned char* bytes, std::size_t size);

}  // namespace vq::ods

#include "platform/odsfile/lmbcs_text.h"

#include <unicode/ucnv.h>

#include <limits>
#include <vector>

namespace vq::ods {

std::string LmbcsToUtf8(const unsigned char* bytes, std::size_t size) {
  if (size == 0) return {};
  if (size > static_cast<std::size_t>(std::numeric_limits<int32_t>::max() / 4)) return {};
  const auto length = static_cast<int32_t>(size);
  // One LMBCS byte gives at most three UTF-8 bytes; a group of two or three at most four.
  std::vector<char> out(static_cast<std::size_t>(length) * 3 + 4);
  UErrorCode status = U_ZERO_ERROR;
  const int32_t written =
      ucnv_convert("UTF-8", "LMBCS-1", out.data(), static_cast<int32_t>(out.size()),
                   reinterpret_cast<const char*>(bytes), length, &status);
  if (U_FAILURE(status) || written < 0) return {};
  return std::string(out.data(), static_cast<std::size_t>(written));
}

}  // namespace vq::ods

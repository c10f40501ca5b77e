// Notes' date and time value (two 32-bit words: hundredths of a second since midnight
// GMT, and the Julian day in the low 24 bits of the second with the zone above them),
// shown as ISO 8601 UTC text. Values outside the years 1 to 9999 or past midnight, and
// the "any day" / "all day" markers, have no text.
#pragma once

#include <cstdint>
#include <string>

namespace vq::ods {

struct OdsTimedate {
  uint32_t hundredths = 0;
  uint32_t dayAndZone = 0;
};

// "YYYY-MM-DDThh:mm:ss.ccZ", or empty for a value that is no date.
std::string TimedateToIso(const OdsTimedate& value);

// The later of two dates that have text; the one that has text when only one does.
const OdsTimedate& LaterTimedate(const OdsTimedate& a, const OdsTimedate& b);

// "HHHHHHHH:LLLLLLLL", the way Notes shows a replica ID built from this value.
std::string TimedateToReplicaId(const OdsTimedate& value);

}  // namespace vq::ods

/*
 * Checks how the two words of a Notes time become UTC text or a replica ID, and which of two times
 * counts as the later one. Values that are no point in time give empty text and lose the
 * comparison.
 */
#include "platform/odsfile/ods_timedate.h"

#include <gtest/gtest.h>

namespace {

using vq::ods::OdsTimedate;

// The first word counts hundredths of a second since midnight UTC: 0x006CDCC0 is 7134400, or
// 19:49:04. The low 24 bits of the second word are the Julian day number; the top byte does not
// change the text.
TEST(OdsTimedate, ShowsUtcTextOrNothing) {
  const struct {
    OdsTimedate value;
    const char* expected;
  } cases[] = {
      // 14:49:04 Eastern Standard Time and 14:49:04 in Bombay, both on 10 December 1996.
      {{0x006CDCC0, 0x852563FC}, "1996-12-10T19:49:04.00Z"},
      {{0x00332F20, 0x652563FC}, "1996-12-10T09:19:04.00Z"},
      {{8639999, 2451545}, "2000-01-01T23:59:59.99Z"},
      {{0, 2460005}, "2023-03-01T00:00:00.00Z"},  // after a February of 28 days
      {{0, 2451604}, "2000-02-29T00:00:00.00Z"},
      {{0, 1721426}, "0001-01-01T00:00:00.00Z"},
      {{0, 5373484}, "9999-12-31T00:00:00.00Z"},
      {{0xFFFFFFFF, 0x852563FC}, ""},  // all day
      {{0, 0}, ""},
      {{8640000, 2451545}, ""},  // past midnight
      {{0, 5373485}, ""},
      {{0, 0xFFFFFFFF}, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(vq::ods::TimedateToIso(c.value), c.expected) << std::hex << c.value.dayAndZone;
}

TEST(OdsTimedate, LaterSkipsWhatIsNoDate) {
  const OdsTimedate morning{100, 2451545};
  const OdsTimedate evening{200, 2451545};
  // The top bit is set to show that the comparison looks at the day alone.
  const OdsTimedate nextDay{0, 0x80000000u | 2451546};
  const OdsTimedate none{0, 0};
  // Addresses are compared because LaterTimedate returns a reference to one of its arguments.
  EXPECT_EQ(&vq::ods::LaterTimedate(morning, evening), &evening);
  EXPECT_EQ(&vq::ods::LaterTimedate(nextDay, evening), &nextDay);
  EXPECT_EQ(&vq::ods::LaterTimedate(none, morning), &morning);
  EXPECT_EQ(&vq::ods::LaterTimedate(morning, none), &morning);
}

TEST(OdsTimedate, ReplicaIdShowsTheHighWordFirst) {
  EXPECT_EQ(vq::ods::TimedateToReplicaId({0x003808BA, 0x65258919}), "65258919:003808BA");
}

}  // namespace

// The blob encoding of note rows: exact round trips, and damaged blobs are
// refused without reading past their end.
#include "platform/lcppn/lncodec.h"
#include "platform/lcppn/lnstorage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace {

TEST(LcppnCodec, ItemsRoundTripAndEveryCutIsRefused) {
  // The explicit length 12 keeps the bytes after the embedded zero; built from the bare literal,
  // the string would end after 6 bytes. The list holds an empty string and one of 300 bytes, more
  // than a single length byte could count, and the last item has neither name nor text.
  const std::vector<LNItem> items = {
      {"Subject", std::string("H\xC3\xA9llo\0world", 12)},
      {"Number", -0.0},
      {"Huge", std::numeric_limits<double>::max()},
      {"NaN", std::nan("")},
      {"List", std::vector<std::string>{"a", "", std::string(300, 'z')}},
      {"EmptyList", std::vector<std::string>{}},
      {"", std::string()},
  };
  const std::string blob = lncodec::EncodeItems(items);
  std::vector<LNItem> back;
  ASSERT_TRUE(lncodec::DecodeItems(blob, &back));
  ASSERT_EQ(back.size(), items.size());
  for (std::size_t i = 0; i < items.size(); ++i) {
    EXPECT_EQ(back[i].name, items[i].name);
    // Doubles cannot go through the variant's ==: NaN is unequal even to itself, and -0.0 equals
    // 0.0, so a lost sign would pass.
    if (const auto* d = std::get_if<double>(&items[i].value)) {
      // Bit for bit: NaN and the sign of zero survive.
      EXPECT_EQ(std::memcmp(d, &std::get<double>(back[i].value), sizeof(double)), 0) << i;
    } else {
      EXPECT_TRUE(back[i].value == items[i].value) << i;
    }
  }
  // The cuts run from 0 to one byte short of the end, so the empty blob is refused too. The
  // encoding must therefore tell from its own bytes whether it is complete.
  for (std::size_t cut = 0; cut < blob.size(); ++cut) {
    EXPECT_FALSE(lncodec::DecodeItems(std::string_view(blob).substr(0, cut), &back)) << cut;
  }
  EXPECT_FALSE(lncodec::DecodeItems(blob + "x", &back));
  EXPECT_FALSE(lncodec::DecodeItems(std::string("\x01\xFF\xFF\xFF\xFF\x0F", 6), &back));
  // The length 2 is needed here, since the literal alone would stop at its zero byte and give a
  // string of one byte.
  EXPECT_FALSE(lncodec::DecodeItems(std::string("\x02\x00", 2), &back));
}

// A copy writes checked items as stored: the check must refuse exactly what
// decoding refuses and give the Form value views select by.
TEST(LcppnCodec, CheckingItemsAgreesWithDecodingThem) {
  using List = std::vector<std::string>;
  // The cases cover no items, a name in other letter case, the same name twice, a list, an empty
  // list and a number as the form, and names that merely resemble Form.
  const std::vector<std::vector<LNItem>> cases = {
      {},
      {{"Subject", std::string("hi")}, {"Form", std::string("Memo")}, {"form", std::string("Later")}},
      {{"FORM", List{"Reply", "Memo"}}},
      {{"fOrM", List{}}, {"Form", std::string("Memo")}},
      {{"Form", 3.5}, {"Body", std::string(200, 'b')}},
      {{"Forms", std::string("Memo")}, {"Frm", List{"x"}}},
  };
  for (std::size_t c = 0; c < cases.size(); ++c) {
    const std::string blob = lncodec::EncodeItems(cases[c]);
    // A starting value that is not empty exposes a check that leaves the output alone when there
    // is no Form item.
    std::string form = "stale";
    ASSERT_TRUE(lncodec::CheckItems(blob, &form)) << c;
    EXPECT_EQ(form, LNFormOf(cases[c])) << c;
    // Every cut and every single-byte change: both accept or both refuse.
    std::vector<LNItem> decoded;
    // Here the cut also reaches the full size, where both functions have to accept.
    for (std::size_t cut = 0; cut <= blob.size(); ++cut) {
      const std::string_view part = std::string_view(blob).substr(0, cut);
      EXPECT_EQ(lncodec::CheckItems(part, &form), lncodec::DecodeItems(part, &decoded)) << c << " cut " << cut;
    }
    for (std::size_t at = 0; at < blob.size(); ++at) {
      // The masks change the lowest bit, the highest bit and all eight: the M of Memo, 0x4D,
      // becomes 0x4C, 0xCD and 0xB2.
      for (const unsigned char flip : {0x01, 0x80, 0xFF}) {
        std::string damaged = blob;
        damaged[at] = static_cast<char>(damaged[at] ^ flip);
        const bool decodes = lncodec::DecodeItems(damaged, &decoded);
        EXPECT_EQ(lncodec::CheckItems(damaged, &form), decodes) << c << " at " << at;
        // A refused blob leaves no decoded items to derive a form from, so the forms are compared
        // after a success.
        if (decodes) {
          EXPECT_EQ(form, LNFormOf(decoded)) << c << " at " << at;
        }
      }
    }
  }
}

TEST(LcppnCodec, DatetimeKeepsEveryFieldAndMarker) {
  // Month 13, day 0 and the time 24:61:-1 exist on no calendar or clock. The encoding has to carry
  // such fields as they are, without normalising or refusing them.
  LNDatetime odd;
  odd.SetDate(13, 0, 3000);
  odd.SetTime(24, 61, -1, 150);
  odd.SetTimeZone(-4512);
  odd.SetIsDST(true);
  odd.SetHasDate(false);
  odd.SetKind(LNDATETIME_KIND_TIMEONLY);
  for (const LNDatetime& value : {LNDatetime(), odd}) {
    const std::string blob = lncodec::EncodeDatetime(value);
    LNDatetime back;
    // The target starts with a real date, so decoding the null value must overwrite it for the
    // comparison to hold.
    back.SetDate(1, 1, 2000);
    ASSERT_TRUE(lncodec::DecodeDatetime(blob, &back));
    EXPECT_TRUE(back == value);
    for (std::size_t cut = 0; cut < blob.size(); ++cut) {
      EXPECT_FALSE(lncodec::DecodeDatetime(std::string_view(blob).substr(0, cut), &back)) << cut;
    }
  }
  EXPECT_TRUE(LNDatetime().IsNull());
}

TEST(LcppnCodec, StringListRoundTrip) {
  // The trailing empty string must come back as a third element, not vanish.
  const std::vector<std::string> forms = {"Memo", "Reply", ""};
  std::vector<std::string> back;
  ASSERT_TRUE(lncodec::DecodeStringList(lncodec::EncodeStringList(forms), &back));
  EXPECT_EQ(back, forms);
  // An encoded list is never zero bytes long, so an empty blob is an error and not an empty list.
  EXPECT_FALSE(lncodec::DecodeStringList("", &back));
}

}  // namespace

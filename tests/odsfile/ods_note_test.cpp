// Notes decoded from crafted bytes: each summary value type, the two ways a value's type
// is given, and values that disagree with their own counts or their note.
#include "platform/odsfile/ods_note.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

void Put16(Bytes& b, std::size_t at, uint16_t v) {
  b[at] = static_cast<unsigned char>(v & 0xFF);
  b[at + 1] = static_cast<unsigned char>(v >> 8);
}

void Put32(Bytes& b, std::size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<unsigned char>((v >> (8 * i)) & 0xFF);
}

Bytes U16(uint16_t v) {
  return {static_cast<unsigned char>(v & 0xFF), static_cast<unsigned char>(v >> 8)};
}

// Copies the host's own representation of the number, which is low byte first on a little-endian
// host, like the words from U16.
Bytes Double(double d) {
  Bytes b(8);
  std::memcpy(b.data(), &d, 8);
  return b;
}

Bytes Join(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

struct Item {
  // Position in the list from Names, counted from 0, so 3 is Sent; 9 is used below as an index
  // past its end.
  uint16_t nameIndex;
  // 0x0004 puts the value in the summary; 0x0008 says that it has no type word and takes the type
  // of its name. 0x000C sets both.
  uint16_t flags;
  Bytes value;  // with its type word when flag 0x0008 is clear
};

// A document note of ID 0x8F6 with `items`, its summary values after the item table.
Bytes Note(const std::vector<Item>& items) {
  // The item table starts at offset 100 with 8 bytes an item, and the values follow in the same
  // order without gaps. One item holding "Hi" gives 100 + 8 + 2 = 110 bytes.
  Bytes note(100 + 8 * items.size());
  Put16(note, 0, 0x0004);
  Put32(note, 6, 0x8F6);
  Put16(note, 40, 0x0001);
  Put16(note, 50, static_cast<uint16_t>(items.size()));
  for (std::size_t i = 0; i < items.size(); ++i) {
    Put16(note, 100 + 8 * i, items[i].nameIndex);
    Put16(note, 102 + 8 * i, items[i].flags);
    // The type word counts towards the size when there is one: "body" with its word is 6 bytes.
    Put16(note, 104 + 8 * i, static_cast<uint16_t>(items[i].value.size()));
    note.insert(note.end(), items[i].value.begin(), items[i].value.end());
  }
  // Has to come after the loop, because each value appended makes the note longer.
  Put32(note, 2, static_cast<uint32_t>(note.size()));
  return note;
}

vq::ods::OdsItemNames Names() {
  vq::ods::OdsItemNames names;
  // The second member is the type used for an item without a type word. An item's own word wins
  // over it: Sent is 0x0400 here, but one item below carries 0x0401 and is read as a list.
  names.names = {{"Subject", 0x0500},
                 {"Scores", 0x0301},
                 {"SendTo", 0x0501},
                 {"Sent", 0x0400},
                 {"Counts", 0x0300}};
  return names;
}

TEST(OdsNoteTest, DecodesEachSummaryTypeWithOrWithoutItsTypeWord) {
  // The first four bytes are 0x005E4F5C, 6180700 hundredths of a second or 17:10:07. The low three
  // bytes of the second word, 0x2585F8, are Julian day 2459128, 5 October 2020.
  const Bytes sent = {0x5C, 0x4F, 0x5E, 0x00, 0xF8, 0x85, 0x25, 0x85};
  // Lists start with their type and a count. A number list then has a count of ranges, here 0,
  // before its numbers; a text list has one length per text and then the joined characters, so
  // lengths 3 and 2 split "abcde" into "abc" and "de".
  const Bytes bytes = Note({
      {0, 0x000C, {'H', 'i'}},  // the name's type, no type word
      {1, 0x0004, Join({U16(0x0301), U16(2), U16(0), Double(1.5), Double(-2)})},
      {2, 0x0004, Join({U16(0x0501), U16(2), U16(3), U16(2), {'a', 'b', 'c', 'd', 'e'}})},
      {3, 0x000C, sent},
      {4, 0x0004, Join({U16(0x0300), Double(329)})},
      {3, 0x0004, Join({U16(0x0401), U16(1), U16(0), sent})},
      {0, 0x0000, Join({U16(0x0500), {'b', 'o', 'd', 'y'}})},  // outside the summary
  });
  vq::ods::OdsNote note;
  std::string reason;
  ASSERT_TRUE(vq::ods::ParseOdsNote(bytes, Names(), &note, &reason)) << reason;
  ASSERT_EQ(note.items.size(), 7u);
  // Two items are named Subject; the decoded summary one answers, not the body located at the end.
  EXPECT_EQ(note.Text("Subject"), "Hi");
  EXPECT_EQ(note.items[1].numbers, (std::vector<double>{1.5, -2}));
  EXPECT_EQ(note.items[2].texts, (std::vector<std::string>{"abc", "de"}));
  ASSERT_EQ(note.items[3].times.size(), 1u);
  EXPECT_EQ(vq::ods::TimedateToIso(note.items[3].times[0]), "2020-10-05T17:10:07.00Z");
  EXPECT_EQ(note.items[4].numbers, std::vector<double>{329});
  EXPECT_EQ(note.items[5].type, vq::ods::ODS_TYPE_TIME_LIST);
  EXPECT_EQ(note.items[5].times.size(), 1u);
  EXPECT_FALSE(note.items[6].decoded);  // only located: its size is known
  EXPECT_EQ(note.items[6].valueSize, 6u);
}

// Apart from the three cases patched after building, Note writes matching sizes, so the refusal
// must come from the value, its type word or its name index.
TEST(OdsNoteTest, ValuesThatDisagreeWithTheirCountsOrTheirNoteAreRefused) {
  const struct {
    const char* what;
    Bytes bytes;
  } cases[] = {
      {"a number list with ranges",
       Note({{1, 0x0004, Join({U16(0x0301), U16(1), U16(1), Double(1)})}})},
      {"a number list one number short",
       Note({{1, 0x0004, Join({U16(0x0301), U16(2), U16(0), Double(1)})}})},
      {"a text list longer than its value",
       Note({{2, 0x0004, Join({U16(0x0501), U16(1), U16(9), {'a', 'b'}})}})},
      {"a text list with bytes left over",
       Note({{2, 0x0004, Join({U16(0x0501), U16(1), U16(1), {'a', 'b'}})}})},
      {"a number of seven bytes", Note({{4, 0x0004, Join({U16(0x0300), Bytes(7)})}})},
      {"a time of nine bytes", Note({{3, 0x000C, Bytes(9)}})},
      {"a name past the name table", Note({{9, 0x000C, {'x'}}})},
      {"a type word cut in half", Note({{0, 0x0004, {0x00}}})},
      {"a value past its note",
       [] {
         Bytes b = Note({{0, 0x000C, {'H', 'i'}}});
         // Offset 104 is the size of the first item. Its value starts at 108, so 50 bytes would
         // run to 158 in a note of 110.
         Put16(b, 104, 50);
         return b;
       }()},
      {"more items than the note holds",
       [] {
         Bytes b = Note({{0, 0x000C, {'H', 'i'}}});
         // A table of 400 items would need 100 + 3200 bytes, far more than the 110 present.
         Put16(b, 50, 400);
         return b;
       }()},
      {"a size that is not its slot's",
       [] {
         Bytes b = Note({{0, 0x000C, {'H', 'i'}}});
         // Claims 111 bytes for a note of 110, so even a difference of one is refused.
         Put32(b, 2, static_cast<uint32_t>(b.size() + 1));
         return b;
       }()},
  };
  for (const auto& c : cases) {
    vq::ods::OdsNote note;
    std::string reason;
    EXPECT_FALSE(vq::ods::ParseOdsNote(c.bytes, Names(), &note, &reason)) << c.what;
    // Only asks that some reason is given, so its wording can change freely.
    EXPECT_FALSE(reason.empty()) << c.what;
  }
}

}  // namespace

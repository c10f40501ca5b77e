/*
 * Checks the header parser against headers built byte by byte in memory, with no file on disk.
 * Header lays out a well-formed one, and the tests vary its info text, version, size, length or
 * single bytes, then compare the result code and the fields filled in. A refusal for an unknown
 * version is expected to leave the version and title readable. The last test runs every shorter
 * length and then seeded random damage.
 */
#include "platform/odsfile/ods_header.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

using vq::ods::OdsHeader;
using vq::ods::OdsRefusal;

// Writes the low byte first, so a size of 1024 at offset 2 becomes 00 04 00 00, the same bytes the
// short cases below spell out by hand. The vector must already reach at + 3, since nothing here
// grows it.
void Put32(std::vector<unsigned char>& b, std::size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<unsigned char>(value >> (8 * i));
}

// A header as an ODS 52 file has it, with `info` in its info buffer.
std::vector<unsigned char> Header(const std::string& info, uint32_t ods = 52,
                                  uint32_t size = 1024) {
  // The zero fill matters: it gives the second signature byte, ends the info text and leaves the
  // encryption flags at 646 to 649 clear. The size must leave room for the info text copied to
  // offset 200.
  std::vector<unsigned char> b(size);
  b[0] = 0x1A;
  Put32(b, 2, size);
  Put32(b, 6, ods);
  // Hundredths of a second since midnight: 0x3808BA is 3672250, or 36722.50 seconds, which is
  // 10:12:02.50. The low three bytes of the next word, 0x258919, are Julian day 2459929, 15
  // December 2022.
  Put32(b, 10, 0x003808BA);
  Put32(b, 14, 0x65258919);
  // Stored in units of 256 bytes: 0x2C00 here is read back as 0x2C0000.
  Put32(b, 88, 0x2C00);
  // A text of 128 bytes fills the buffer and leaves no zero to end it, which one of the info cases
  // relies on.
  std::memcpy(b.data() + 200, info.data(), std::min<std::size_t>(info.size(), 128));
  return b;
}

TEST(OdsHeader, ReadsTheFieldsAndTheInfoBuffer) {
  OdsHeader header;
  ASSERT_EQ(vq::ods::ParseOdsHeader(Header("Mail\nWork\n#1Class\n#2StdR85Mail"), &header),
            vq::ods::ODS_READ_OK);
  EXPECT_EQ(header.odsVersion, 52u);
  EXPECT_EQ(header.headerSize, 1024u);
  EXPECT_EQ(header.recordedFileSize, 0x2C0000u);
  EXPECT_EQ(vq::ods::TimedateToIso(header.created), "2022-12-15T10:12:02.50Z");
  EXPECT_EQ(header.title, "Mail");
  EXPECT_EQ(header.categories, "Work");
  EXPECT_EQ(header.databaseClassName, "Class");
  EXPECT_EQ(header.designTemplate, "StdR85Mail");
}

TEST(OdsHeader, InfoBufferCases) {
  const struct {
    std::string info;
    std::string title;
    const char* templateName;
  } cases[] = {
      {"Title only", "Title only", ""},
      {"Trailing\n", "Trailing", ""},
      {"T\n\n#2Tmpl", "T", "Tmpl"},                        // no categories, no class
      {"Caf\x82", "Caf\xC3\xA9", ""},                      // LMBCS: a byte of the default group
      {std::string(128, 'x'), std::string(128, 'x'), ""},  // no end inside the buffer
      {"", "", ""},
  };
  for (const auto& c : cases) {
    OdsHeader header;
    ASSERT_EQ(vq::ods::ParseOdsHeader(Header(c.info), &header), vq::ods::ODS_READ_OK) << c.info;
    EXPECT_EQ(header.title, c.title) << c.info;
    EXPECT_EQ(header.designTemplate, c.templateName) << c.info;
  }
}

TEST(OdsHeader, RefusesWhatItDoesNotKnow) {
  std::vector<unsigned char> otherSignature = Header("T");
  otherSignature[1] = 0x01;
  std::vector<unsigned char> hugeSize = Header("T");
  // The size field is judged before it is compared with the bytes given, so this is a wrong format
  // and not a cut header.
  Put32(hugeSize, 2, 0xFFFFFFFF);
  std::vector<unsigned char> cut = Header("T");
  // One byte fewer than the 1024 its own size field still claims.
  cut.resize(1023);
  std::vector<unsigned char> encrypted = Header("T");
  encrypted[646] = 1;
  std::vector<unsigned char> encryptedLater = Header("T");
  encryptedLater[649] = 0x80;  // the last of the flag bytes
  // Ten bytes are far fewer than a header, yet the expected answer is the wrong format: the
  // signature decides before the length does.
  const std::vector<unsigned char> sqlite = {'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f', 'o', 'r'};
  const struct {
    const char* name;
    std::vector<unsigned char> bytes;
    OdsRefusal expected;
  } cases[] = {
      {"empty", {}, vq::ods::ODS_HEADER_CUT},
      {"five bytes", {0x1A, 0, 0, 4, 0}, vq::ods::ODS_HEADER_CUT},
      {"signature only", {0x1A, 0, 0, 4, 0, 0}, vq::ods::ODS_HEADER_CUT},
      {"our own files", sqlite, vq::ods::ODS_NOT_NOTES_FORMAT},
      {"other signature", otherSignature, vq::ods::ODS_NOT_NOTES_FORMAT},
      {"huge header size", hugeSize, vq::ods::ODS_NOT_NOTES_FORMAT},
      {"cut header", cut, vq::ods::ODS_HEADER_CUT},
      {"unknown version", Header("T", 99), vq::ods::ODS_VERSION_UNKNOWN},
      {"locally encrypted", encrypted, vq::ods::ODS_ENCRYPTED},
      {"locally encrypted, flagged in a later byte", encryptedLater, vq::ods::ODS_ENCRYPTED},
      {"a 2048-byte header", Header("T", 55, 2048), vq::ods::ODS_READ_OK},
  };
  for (const auto& c : cases) {
    OdsHeader header;
    EXPECT_EQ(vq::ods::ParseOdsHeader(c.bytes, &header), c.expected) << c.name;
  }
}

TEST(OdsHeader, AnUnknownVersionStillNamesItselfAndItsTitle) {
  OdsHeader header;
  ASSERT_EQ(vq::ods::ParseOdsHeader(Header("Future\n", 99), &header), vq::ods::ODS_VERSION_UNKNOWN);
  EXPECT_EQ(header.odsVersion, 99u);
  EXPECT_EQ(header.title, "Future");
}

// Every cut and random damage of a header: a result, never a read past the bytes given
// (each case gets a buffer of exactly its size, so the sanitizers see any overread).
TEST(OdsHeader, DamagedHeadersNeverReadPastTheirBytes) {
  const std::vector<unsigned char> whole = Header("Mail\nWork\n#2Tmpl");
  // Runs from no bytes up to all 1024, and only the full length may be accepted.
  for (std::size_t size = 0; size <= whole.size(); ++size) {
    std::vector<unsigned char> cut(whole.begin(), whole.begin() + static_cast<long>(size));
    OdsHeader header;
    const OdsRefusal refusal = vq::ods::ParseOdsHeader(cut, &header);
    EXPECT_EQ(refusal, size < whole.size() ? vq::ods::ODS_HEADER_CUT : vq::ods::ODS_READ_OK)
        << size;
  }
  // The fixed seed gives the same damage on each run, so a failure can be repeated.
  std::mt19937 random(28);
  for (int round = 0; round < 2000; ++round) {
    std::vector<unsigned char> damaged = whole;
    for (int i = 0; i < 8; ++i) damaged[random() % damaged.size()] = random() & 0xFF;
    OdsHeader header;
    // The result is ignored because the damage may miss every field that is checked, or hit any of
    // them.
    vq::ods::ParseOdsHeader(damaged, &header);
    // Allows three UTF-8 bytes for each of the 128 info bytes, 384 in all.
    EXPECT_LE(header.title.size(), 3u * 128u);
  }
}

}  // namespace

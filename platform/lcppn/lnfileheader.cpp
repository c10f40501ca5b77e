/*
 * Judges a file by its header bytes and size alone, from identity to layout to version to length,
 * so the status tells a foreign file from a damaged one of ours.
 */
#include "platform/lcppn/lnfileheader.h"

#include <algorithm>
#include <cstring>

namespace lnfileheader {

namespace {

constexpr char kMagic[] = "SQLite format 3";  // 16 bytes with its terminator

std::uint32_t BigEndian32(const unsigned char* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

}  // namespace

LNSTATUS Check(const unsigned char* header, std::int64_t fileSize, bool hotJournal) {
  if (fileSize <= 0) return LNERR_NOT_A_DATABASE;
  // A file shorter than the magic is compared as far as it goes: five matching bytes pass here and
  // are then reported as damaged, not foreign.
  const auto magicBytes = static_cast<std::size_t>(std::min<std::int64_t>(fileSize, sizeof kMagic));
  if (std::memcmp(header, kMagic, magicBytes) != 0) return LNERR_NOT_A_DATABASE;
  if (fileSize < kSize) return LNERR_DATABASE_DAMAGED;
  if (BigEndian32(header + 68) != kApplicationId) return LNERR_NOT_A_DATABASE;

  std::uint32_t pageSize = (std::uint32_t{header[16]} << 8) | header[17];
  // 65536 does not fit the two-byte field, so the format stores it as 1.
  if (pageSize == 1) pageSize = 65536;
  const bool pageSizeOk = pageSize >= 512 && pageSize <= 65536 && (pageSize & (pageSize - 1)) == 0;
  const bool rollbackJournal = header[18] == 1 && header[19] == 1;
  const bool payloadFractions = header[21] == 64 && header[22] == 32 && header[23] == 32;
  if (!pageSizeOk || !rollbackJournal || !payloadFractions) return LNERR_DATABASE_DAMAGED;

  if (BigEndian32(header + 60) != kSchemaVersion) return LNERR_WRONG_VERSION;
  // A file left mid-write may have a length that is only right again after rollback.
  if (hotJournal) return LNNOERROR;

  if (fileSize % pageSize != 0) return LNERR_DATABASE_DAMAGED;
  // The page count is trustworthy when it was written with the change counter.
  const std::uint32_t pageCount = BigEndian32(header + 28);
  const bool countValid = pageCount != 0 && BigEndian32(header + 24) == BigEndian32(header + 92);
  // Widened first: 65536 pages of 65536 bytes would wrap to 0 in 32 bits.
  if (countValid && static_cast<std::int64_t>(pageCount) * pageSize != fileSize) return LNERR_DATABASE_DAMAGED;
  return LNNOERROR;
}

}  // namespace lnfileheader

#include "manager/engine/split_size_rule.h"

#include "manager/engine/file_system.h"

#include <QFile>

#include <algorithm>

namespace {

// A note's row besides its stored bytes: its id, UNID, form and creation
// time, and the cell's own header.
constexpr std::int64_t kRowOverhead = 64;
// Its form index entry and its share of the tree pages above its rows.
constexpr std::int64_t kIndexOverhead = 64;

// The page size a database file names in its header (bytes 16-17; 1 stands for 65536).
std::int64_t PageSizeOf(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return 0;
  const QByteArray header = file.read(18);
  if (header.size() < 18 || !header.startsWith("SQLite format 3")) return 0;
  const int value = (static_cast<unsigned char>(header[16]) << 8) | static_cast<unsigned char>(header[17]);
  return value == 1 ? 65536 : value;
}

}  // namespace

std::int64_t PlanEstimate::Document(std::int64_t storedBytes) const {
  // A table row as SQLite lays it out in pages of `page` bytes: up to
  // page - 35 bytes stay in the leaf, the rest goes to overflow pages of
  // page - 4 bytes each; a leaf holds as many whole cells as fit.
  const std::int64_t page = std::max<std::int64_t>(512, pageBytes);
  const std::int64_t payload = std::max<std::int64_t>(0, storedBytes) + kRowOverhead;
  const std::int64_t maxLocal = page - 35;
  const std::int64_t minLocal = (page - 12) * 32 / 255 - 23;
  std::int64_t local = payload;
  std::int64_t overflowPages = 0;
  if (payload > maxLocal) {
    const std::int64_t spill = minLocal + (payload - minLocal) % (page - 4);
    local = spill <= maxLocal ? spill : minLocal;
    overflowPages = (payload - local + page - 5) / (page - 4);
  }
  const std::int64_t cell = local + 2 + 22;  // its pointer, its size, its id and an overflow link
  const std::int64_t perLeaf = std::max<std::int64_t>(1, (page - 8) / cell);
  const std::int64_t leafShare = (page + perLeaf - 1) / perLeaf;
  // A leaf left partly empty by a row that did not fit: at most one cell's room per leaf.
  return leafShare + leafShare / 64 + overflowPages * page + kIndexOverhead;
}

PlanEstimate PlanEstimateFor(const QString& samplePath) {
  PlanEstimate estimate;
  estimate.emptyFile = std::max<std::int64_t>(0, GetFileSize64(samplePath));
  if (const std::int64_t page = PageSizeOf(samplePath); page > 0) estimate.pageBytes = page;
  return estimate;
}

std::int64_t SmallestSizeLimit(const PlanEstimate& estimate, std::int64_t partBase) {
  return partBase + estimate.Cost(0, 1);
}

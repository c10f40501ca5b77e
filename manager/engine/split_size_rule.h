// What a document adds to a size part, and whether it fits: the one rule the
// plan cuts parts by and the writer checks each part against.
//
// A document's cost is an upper bound on what storing it and its filings
// adds to the file: its rows laid out in pages of the target's page size
// (a row that fills most of a page takes the page), its overflow pages,
// its index entries and a share of the tree pages above them. A part fits a
// document while its size (estimated when planning, real when writing) plus
// the document's cost stays at or below the limit. A part that holds nothing
// takes any document: one larger than the limit has the part to itself.
//
// With copyPerFolder a part is checked as splits did before each document was
// stored once: its real size before each document, against the limit alone.
//
// Thread: plain values.
#pragma once

#include <QString>

#include <cstdint>

// How a size split estimates what a document adds to a file.
struct PlanEstimate {
  std::int64_t emptyFile = 0;   // an empty target (the sample's copy)
  std::int64_t pageBytes = 4096;  // the target's page size
  std::int64_t perFiling = 64;  // one folder entry: its row and two index entries, with slack

  // What storing a document of `storedBytes` adds, without its filings.
  std::int64_t Document(std::int64_t storedBytes) const;
  // ... with `filings` folder entries.
  std::int64_t Cost(std::int64_t storedBytes, std::int64_t filings) const {
    return Document(storedBytes) + perFiling * filings;
  }
};

// The estimate for targets made from `samplePath` (its size and page size).
PlanEstimate PlanEstimateFor(const QString& samplePath);

// The smallest limit a size part can keep: what every part holds before its
// first document (`partBase`, the empty target and more) and one filing; a
// limit below it would make every part pass it.
std::int64_t SmallestSizeLimit(const PlanEstimate& estimate, std::int64_t partBase);

class PartSizeRule {
 public:
  PartSizeRule(std::int64_t limit, const PlanEstimate& estimate, bool fileSizeOnly)
      : limit_(limit), estimate_(estimate), fileSizeOnly_(fileSizeOnly) {}

  std::int64_t Limit() const { return limit_; }
  bool FileSizeOnly() const { return fileSizeOnly_; }
  const PlanEstimate& Estimate() const { return estimate_; }
  // Whether a part of `partBytes` takes a document costing `cost`.
  bool Fits(std::int64_t partBytes, std::int64_t cost) const {
    return fileSizeOnly_ ? partBytes < limit_ : partBytes + cost <= limit_;
  }
  // The size a part must stay below for a document costing `cost` to fit
  // (the bound handed to a size check that answers "below?").
  std::int64_t BelowBound(std::int64_t cost) const { return fileSizeOnly_ ? limit_ : limit_ - cost + 1; }

 private:
  std::int64_t limit_;
  PlanEstimate estimate_;
  bool fileSizeOnly_;
};

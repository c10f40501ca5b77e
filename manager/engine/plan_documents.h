// PlanDocuments: what the planner keeps of each note of the source, and the
// file each is stored in so far. Documents are marked by their place in the
// summaries, sorted by id, so that a plan of a million documents keeps a few
// bytes per document, not a hash node.
//
// Thread: a plain value of the thread that plans.
#pragma once

#include "platform/lcppn/lcppn.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

// What the planner keeps of a note: a third of a summary's bytes, its
// creation time already turned into the range that takes it.
struct PlanDoc {
  NOTEID id = 0;
  std::int64_t storedBytes = 0;
  std::int32_t range = 0;  // the first range that takes it (-1: none); 0 for splits without ranges
};

class PlanDocuments {
 public:
  using RangeOfSummary = std::function<std::int32_t(const LNNoteSummary&)>;
  // `summaries` sorted by id; they are let go here.
  PlanDocuments(std::vector<LNNoteSummary>&& summaries, const RangeOfSummary& rangeOf);

  // Every note's id, in id order.
  std::vector<NOTEID> EveryNote() const;

  // The note of `id`; null for an id the source has no note for.
  const PlanDoc* Find(NOTEID id) const {
    if (!placeOf_.empty()) {
      if (id < 0 || static_cast<std::size_t>(id) >= placeOf_.size() ||
          placeOf_[static_cast<std::size_t>(id)] == 0)
        return nullptr;
      return &docs_[placeOf_[static_cast<std::size_t>(id)] - 1];
    }
    const auto found = std::lower_bound(docs_.begin(), docs_.end(), id,
                                        [](const PlanDoc& s, NOTEID v) { return s.id < v; });
    return found != docs_.end() && found->id == id ? &*found : nullptr;
  }

  // The file (from 1) that stores `id` (its note `doc`, when it has one), 0 for none yet.
  std::uint32_t& FileMark(NOTEID id, const PlanDoc* doc) {
    if (doc != nullptr) return fileOf_[Place(doc)];
    return unlisted_[id];
  }

  // How many of the source's notes no file stores.
  std::int64_t NotInAnyFile() const {
    return static_cast<std::int64_t>(std::count(fileOf_.begin(), fileOf_.end(), 0u));
  }

  // Size parts count, before planning, the folders that list each document,
  // so that a part reserves room for filings that come later.
  void CountFilings(const std::vector<NOTEID>& entries);
  bool CountsFilings() const { return !filingsOf_.empty(); }
  // The folders counted for `doc`; 1 without counts or a note.
  std::int64_t Filings(const PlanDoc* doc) const {
    if (filingsOf_.empty() || doc == nullptr) return 1;
    return filingsOf_[Place(doc)];
  }

 private:
  std::size_t Place(const PlanDoc* doc) const {
    return static_cast<std::size_t>(doc - docs_.data());
  }

  std::vector<PlanDoc> docs_;                           // sorted by id
  std::vector<std::uint32_t> fileOf_;                   // per note: FileMark
  std::vector<std::uint32_t> placeOf_;                  // per note id: 1 + its place, 0 for none
  std::unordered_map<NOTEID, std::uint32_t> unlisted_;  // FileMark of ids without a note
  std::vector<std::uint32_t> filingsOf_;  // per note, for size parts only: the folders listing it
};

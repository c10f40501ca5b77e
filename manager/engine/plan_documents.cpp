#include "manager/engine/plan_documents.h"

#include <algorithm>

PlanDocuments::PlanDocuments(std::vector<LNNoteSummary>&& summaries,
                             const RangeOfSummary& rangeOf) {
  docs_.reserve(summaries.size());
  for (const LNNoteSummary& summary : summaries)
    docs_.push_back(PlanDoc{summary.id, summary.storedBytes, rangeOf(summary)});
  std::vector<LNNoteSummary>().swap(summaries);
  // By id, as the lookups below need: a damaged source can list its notes out of order.
  const auto byId = [](const PlanDoc& a, const PlanDoc& b) { return a.id < b.id; };
  if (!std::is_sorted(docs_.begin(), docs_.end(), byId))
    std::stable_sort(docs_.begin(), docs_.end(), byId);
  fileOf_.assign(docs_.size(), 0);
  // Note ids are mostly dense: then a table from id to place finds one without a search.
  if (docs_.empty() || docs_.front().id < 0) return;
  const auto highest = static_cast<std::size_t>(docs_.back().id);
  if (highest > 4 * docs_.size() + 1024) return;
  placeOf_.assign(highest + 1, 0);
  for (std::size_t i = 0; i < docs_.size(); ++i)
    placeOf_[static_cast<std::size_t>(docs_[i].id)] = static_cast<std::uint32_t>(i + 1);
}

std::vector<NOTEID> PlanDocuments::EveryNote() const {
  std::vector<NOTEID> ids;
  ids.reserve(docs_.size());
  for (const PlanDoc& doc : docs_) ids.push_back(doc.id);
  return ids;
}

void PlanDocuments::CountFilings(const std::vector<NOTEID>& entries) {
  if (filingsOf_.size() != docs_.size()) filingsOf_.assign(docs_.size(), 0);
  for (const NOTEID id : entries) {
    if (const PlanDoc* doc = Find(id); doc != nullptr) ++filingsOf_[Place(doc)];
  }
}

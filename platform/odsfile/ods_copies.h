// A structure Notes keeps in several stored copies (the superblock, the bucket descriptor
// block): each copy read on its own, the whole one with the highest write count is the
// current one. Header-only; any thread, no lock.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace vq::ods {

struct OdsCopyPlace {
  uint64_t offset = 0;  // 0: no copy here
  uint64_t room = 0;
};

// `read(offset, room, Copy*, std::string* why)` reads one copy; `Copy` has `copy` (from 1)
// and `writeCount`. False when no copy is whole; `reason` then names each one's fault.
template <typename Copy, typename Read>
bool ReadCurrentCopy(const std::vector<OdsCopyPlace>& places, const std::string& what, Read read,
                     Copy* current, std::string* reason) {
  *current = Copy();
  reason->clear();
  bool found = false;
  for (std::size_t k = 0; k < places.size(); ++k) {
    if (places[k].offset == 0 || places[k].room == 0) continue;
    Copy copy;
    std::string why;
    if (!read(places[k].offset, places[k].room, &copy, &why)) {
      *reason += (reason->empty() ? "" : "; ") + what + " copy " + std::to_string(k + 1) + ": " + why;
      continue;
    }
    copy.copy = static_cast<int>(k + 1);
    if (!found || copy.writeCount > current->writeCount) *current = std::move(copy);
    found = true;
  }
  if (found) reason->clear();
  if (!found && reason->empty()) *reason = "the header names no " + what;
  return found;
}

}  // namespace vq::ods

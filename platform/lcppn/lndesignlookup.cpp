/*
 * Reads all designs once, then searches them in up to two passes.
 */
#include "platform/lcppn/lndesignlookup.h"

#include "platform/lcppn/lnutf.h"

LNSTATUS LNFindDesign(LNStorage& storage, const std::string& name, LNDesignRecord* found) {
  std::vector<LNDesignRecord> designs;
  if (LNSTATUS status = storage.ReadDesigns(&designs)) return status;
  for (auto& record : designs) {
    if (record.design.name == name) {
      *found = std::move(record);
      return LNNOERROR;
    }
  }
  // With "Inbox" and "INBOX" stored in that order, "INBOX" was found above, while "inbox" gets
  // here and takes "Inbox".
  const std::string folded = lnutf::FoldCase(name);
  for (auto& record : designs) {
    if (lnutf::FoldCase(record.design.name) == folded) {
      *found = std::move(record);
      return LNNOERROR;
    }
  }
  return LNERR_VIEW_NOT_FOUND;
}

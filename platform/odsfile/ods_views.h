// The views and folders of a database in Notes' own format, from its design notes: the
// name is the first part of $TITLE (before any alias), nesting by backslashes; a folder
// is a view whose $Flags hold 'F'. Owns nothing; any thread.
#pragma once

#include "platform/odsfile/ods_note.h"

#include <string>
#include <vector>

namespace vq::ods {

struct OdsView {
  uint32_t noteId = 0;
  std::string name;
  bool folder = false;
};

// The views and folders among `design`, by name.
std::vector<OdsView> OdsViewsOf(const std::vector<OdsNote>& design);

// The date a document is filed under: when it was posted, delivered or made (the
// note half of its UNID).
OdsTimedate OdsDocumentDate(const OdsNote& document);

}  // namespace vq::ods

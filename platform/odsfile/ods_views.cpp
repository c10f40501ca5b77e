/*
 * Picks the views out of decoded design notes, sorted by name, and chooses the date that stands
 * for a document. Both work on items already decoded and read no file.
 */
#include "platform/odsfile/ods_views.h"

#include <algorithm>

namespace vq::ods {
namespace {

constexpr uint16_t kViewClass = 0x0008;

}  // namespace

std::vector<OdsView> OdsViewsOf(const std::vector<OdsNote>& design) {
  std::vector<OdsView> views;
  for (const OdsNote& note : design) {
    if ((note.noteClass & kOdsNoteClassMask) != kViewClass || note.stub) continue;
    std::string name = note.Text("$TITLE");
    // Keeps the part before the first bar: "Main|all" becomes "Main". Without a bar the whole
    // title stays.
    name = name.substr(0, name.find('|'));
    const std::string flags = note.Text("$Flags");
    views.push_back({note.noteId, name, flags.find('F') != std::string::npos});
  }
  std::sort(views.begin(), views.end(),
            [](const OdsView& a, const OdsView& b) { return a.name < b.name; });
  return views;
}

OdsTimedate OdsDocumentDate(const OdsNote& document) {
  // Tried in this order; a value without ISO text is passed over, and the creation date is the
  // last resort.
  for (const char* name : {"PostedDate", "DeliveredDate"}) {
    const OdsItem* item = document.Find(name);
    if (item && !item->times.empty() && !TimedateToIso(item->times.front()).empty())
      return item->times.front();
  }
  return document.created;
}

}  // namespace vq::ods

#include "platform/lcppn/lnnotecontent.h"

#include "platform/lcppn/lncodec.h"

namespace {

std::string AsciiLower(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

}  // namespace

std::string LNFormOf(const std::vector<LNItem>& items) {
  for (const auto& item : items) {
    if (AsciiLower(item.name) != "form") continue;
    if (const auto* text = std::get_if<std::string>(&item.value)) return *text;
    if (const auto* list = std::get_if<std::vector<std::string>>(&item.value)) {
      return list->empty() ? std::string() : list->front();
    }
    return {};
  }
  return {};
}

LNNoteContent::LNNoteContent(const LNNoteContent& other)
    : attachments(other.attachments),
      storedItems_(other.storedItems_),
      storedForm_(other.storedForm_),
      items_(other.Items()) {
  std::call_once(decoded_, [] {});
}

void LNNoteContent::SetStoredItems(std::string stored, std::string form) {
  storedItems_ = std::move(stored);
  storedForm_ = std::move(form);
}

const std::vector<LNItem>& LNNoteContent::Items() const {
  std::call_once(decoded_, [this] {
    // Checked when set: decoding cannot fail.
    if (storedItems_ && !lncodec::DecodeItems(*storedItems_, &items_)) items_.clear();
  });
  return items_;
}

std::vector<LNItem>& LNNoteContent::EditItems() {
  Items();
  storedItems_.reset();
  storedForm_.clear();
  return items_;
}

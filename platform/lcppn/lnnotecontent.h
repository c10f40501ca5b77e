// What a note row holds: its record (id, universal id, creation date-time)
// and its content (items and attachments).
//
// Thread: a content may be read from several threads (the decoding happens
// once); it is changed by one thread, owning it alone.
#pragma once

#include "platform/lcppn/lndatetime.h"
#include "platform/lcppn/lntypes.h"
#include "platform/lcppn/lnunid.h"

#include <mutex>
#include <optional>
#include <string>
#include <vector>

struct LNNoteRecord {
  NOTEID id = 0;
  LNUnid unid{};
  LNDatetime created;
};

// A note's items and attachments. Items read from a file stay in their
// stored encoding (checked when read) until first asked for: a copy writes
// them as stored and never decodes them. Shared contents may be read from
// several threads; the decoding happens once.
class LNNoteContent {
 public:
  LNNoteContent() = default;
  LNNoteContent(const LNNoteContent& other);
  LNNoteContent& operator=(const LNNoteContent&) = delete;

  // The stored encoding of checked items and the Form value they hold; on a
  // content whose items were never asked for.
  void SetStoredItems(std::string stored, std::string form);
  const std::vector<LNItem>& Items() const;
  // The items to change: the stored encoding no longer applies.
  std::vector<LNItem>& EditItems();
  // The items' encoding as read while they are unchanged, else null.
  const std::string* StoredItems() const { return storedItems_ ? &*storedItems_ : nullptr; }
  const std::string& StoredForm() const { return storedForm_; }

  std::vector<LNAttachment> attachments;

 private:
  std::optional<std::string> storedItems_;
  std::string storedForm_;
  mutable std::once_flag decoded_;
  mutable std::vector<LNItem> items_;
};

// The value of the Form item that views select by: text, or the first entry
// of a text list; empty when there is none.
std::string LNFormOf(const std::vector<LNItem>& items);

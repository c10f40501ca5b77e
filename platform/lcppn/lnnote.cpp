/*
 * Implements a note as a handle on a shared body: copies of an LNNote point to the same body, so
 * opening, editing or closing through one shows in the others. The record (id, creation time,
 * universal id) can be read while the note is closed; items and attachments need it open. Open
 * loads the content from storage, the setters change memory only, and Save writes record and
 * content together. Failed checks go through LNResult, which throws instead of returning when the
 * thread's switch is on.
 */
#include "platform/lcppn/lnnote.h"

#include "platform/lcppn/lnbody.h"
#include "platform/lcppn/lncodec.h"
#include "platform/lcppn/lndatabase.h"
#include "platform/lcppn/lnresult.h"

#include <charconv>

namespace {

// Folds ASCII letters only, so the result does not depend on the locale; bytes outside A to Z must
// match exactly.
bool SameItemName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// The pointer refers into the body's item list, so it must not be kept across a change to the
// items or a Close.
const LNItem* FindItem(const LNNoteBody& body, std::string_view name) {
  for (const auto& item : body.content->Items()) {
    if (SameItemName(item.name, name)) return &item;
  }
  return nullptr;
}

// Handle checks plus "content must be loaded".
LNSTATUS CheckOpenNote(const LNNoteBody* body) {
  if (LNSTATUS status = LNCheckHandle(body)) return status;
  return body->open ? LNNOERROR : LNERR_NOT_OPEN;
}

// Gives the shortest text that reads back as the same double, independent of locale: 3.0 becomes
// "3" and 0.1 becomes "0.1". That always fits in 64 bytes.
std::string NumberText(double value) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

}  // namespace

LNNote::LNNote() = default;
LNNote::~LNNote() = default;
LNNote::LNNote(const LNNote&) = default;
LNNote& LNNote::operator=(const LNNote&) = default;
LNNote::LNNote(LNNote&&) noexcept = default;
LNNote& LNNote::operator=(LNNote&&) noexcept = default;
LNNote::LNNote(std::shared_ptr<LNNoteBody> body) : body_(std::move(body)) {}

bool LNNote::IsNull() const { return !body_; }

bool LNNote::IsOpen() const { return body_ && body_->open; }

LNSTATUS LNNote::Open(LNINT /*flags*/) {
  if (LNSTATUS status = LNCheckHandle(body_.get())) return LNResult(status);
  // An open note is not read again, so unsaved edits survive a second Open.
  if (body_->open) return LNNOERROR;
  // Id 0 marks a note that was never saved, so there is nothing to load.
  if (body_->record.id == 0) return LNResult(LNERR_NOTE_NOT_FOUND);
  LNOpenDatabase db(body_->db);
  if (db.status()) return LNResult(db.status());
  // Read into a fresh object, so a failed read leaves the body closed with its old content.
  auto content = std::make_shared<LNNoteContent>();
  if (LNSTATUS status = db.storage().ReadNoteContent(body_->record.id, content.get()))
    return LNResult(status);
  body_->content = std::move(content);
  body_->open = true;
  return LNNOERROR;
}

LNSTATUS LNNote::Close() {
  if (LNSTATUS status = LNCheckHandle(body_.get())) return LNResult(status);
  body_->open = false;
  // Edits not saved by now are lost. A new object is put in place rather than the old one being
  // cleared, so anything else holding the old content keeps it.
  body_->content = std::make_shared<LNNoteContent>();
  return LNNOERROR;
}

LNSTATUS LNNote::Save(LNINT /*flags*/) {
  if (LNSTATUS status = CheckOpenNote(body_.get())) return LNResult(status);
  LNOpenDatabase db(body_->db);
  if (db.status()) return LNResult(db.status());
  // Works on a copy, so a failed write cannot leave a changed id in the body.
  LNNoteRecord record = body_->record;
  const bool update = record.id != 0;
  if (LNSTATUS status = db.storage().WriteNote(&record, *body_->content, update))
    return LNResult(status);
  // After a first save this makes the next Save an update instead of another insert.
  body_->record.id = record.id;
  return LNNOERROR;
}

// Detaches this handle only; other copies keep the body, and nothing is deleted from the database.
void LNNote::DeleteBody() { body_.reset(); }

LNSTATUS LNNote::GetCreated(LNDatetime* created) const {
  if (LNSTATUS status = LNCheckHandle(body_.get())) return LNResult(status);
  if (created == nullptr) return LNResult(LNERR_BAD_ARGUMENT);
  *created = body_->record.created;
  return LNNOERROR;
}

// Works on a closed note too, but the value reaches the file only through Save, which needs the
// note open.
LNSTATUS LNNote::SetCreated(const LNDatetime& created) {
  if (LNSTATUS status = LNCheckHandle(body_.get())) return LNResult(status);
  body_->record.created = created;
  return LNNOERROR;
}

NOTEID LNNote::GetNoteID() const {
  if (LNSTATUS status = LNCheckHandle(body_.get())) {
    LNResult(status);
    // 0 is also the id of an unsaved note, so the result alone does not tell the two cases apart.
    return 0;
  }
  return body_->record.id;
}

LNString LNNote::GetUniversalID() const {
  if (LNSTATUS status = LNCheckHandle(body_.get())) {
    LNResult(status);
    return {};
  }
  return LNString(lnunid::Format(body_->record.unid));
}

LNSTATUS LNNote::SetUniversalID(const LNString& unid) {
  if (LNSTATUS status = LNCheckHandle(body_.get())) return LNResult(status);
  LNUnid parsed{};
  // The universal id can be set only before the first save. Parsing into a local keeps the old one
  // when the text is malformed.
  if (body_->record.id != 0 || !lnunid::Parse(unid.str(), &parsed)) return LNResult(LNERR_BAD_ARGUMENT);
  body_->record.unid = parsed;
  return LNNOERROR;
}

LNSTATUS LNNote::GetItems(std::vector<LNItem>* items) const {
  if (LNSTATUS status = CheckOpenNote(body_.get())) return LNResult(status);
  if (items == nullptr) return LNResult(LNERR_BAD_ARGUMENT);
  *items = body_->content->Items();
  return LNNOERROR;
}

LNSTATUS LNNote::GetItem(const LNString& name, LNItemValue* value) const {
  if (LNSTATUS status = CheckOpenNote(body_.get())) return LNResult(status);
  if (value == nullptr) return LNResult(LNERR_BAD_ARGUMENT);
  const LNItem* item = FindItem(*body_, name.str());
  if (item == nullptr) return LNResult(LNERR_ITEM_NOT_FOUND);
  *value = item->value;
  return LNNOERROR;
}

// A match keeps its place and its spelling: setting "SUBJECT" on an item named "Subject" changes
// the value only. A new name goes to the end.
LNSTATUS LNNote::SetItem(const LNString& name, LNItemValue value) {
  if (LNSTATUS status = CheckOpenNote(body_.get())) return LNResult(status);
  if (name.IsEmpty()) return LNResult(LNERR_BAD_ARGUMENT);
  std::vector<LNItem>& items = body_->EditContent().EditItems();
  for (auto& item : items) {
    if (SameItemName(item.name, name.str())) {
      item.value = std::move(value);
      return LNNOERROR;
    }
  }
  items.push_back({name.str(), std::move(value)});
  return LNNOERROR;
}

LNSTATUS LNNote::GetAttachments(std::vector<LNAttachment>* attachments) const {
  if (LNSTATUS status = CheckOpenNote(body_.get())) return LNResult(status);
  if (attachments == nullptr) return LNResult(LNERR_BAD_ARGUMENT);
  *attachments = body_->content->attachments;
  return LNNOERROR;
}

LNSTATUS LNNote::AddAttachment(const LNString& name, std::string data) {
  if (LNSTATUS status = CheckOpenNote(body_.get())) return LNResult(status);
  if (name.IsEmpty()) return LNResult(LNERR_BAD_ARGUMENT);
  // Names are not compared, so adding the same name twice gives two attachments.
  body_->EditContent().attachments.push_back({name.str(), std::move(data)});
  return LNNOERROR;
}

LNString LNNote::GetItemText(const LNString& name) const {
  if (LNSTATUS status = CheckOpenNote(body_.get())) {
    LNResult(status);
    return {};
  }
  const LNItem* item = FindItem(*body_, name.str());
  // A missing item gives an empty text and never throws, unlike GetItem, which reports it.
  if (item == nullptr) return {};
  if (const auto* text = std::get_if<std::string>(&item->value)) return LNString(*text);
  if (const auto* number = std::get_if<double>(&item->value)) return LNString(NumberText(*number));
  std::string joined;
  // The value is neither text nor number here, so it must be the list. {"a", "b"} becomes "a, b",
  // and an empty list gives an empty text.
  const auto& list = std::get<std::vector<std::string>>(item->value);
  for (std::size_t i = 0; i < list.size(); ++i) joined += (i == 0 ? "" : ", ") + list[i];
  return LNString(std::move(joined));
}

LNINT64 LNNote::GetSize() const {
  if (LNSTATUS status = CheckOpenNote(body_.get())) {
    LNResult(status);
    return 0;
  }
  // The stored form is measured when the content still has it; otherwise the items are encoded
  // just to count their bytes. Attachments add name and data: 100 bytes of items and "a.txt" with
  // 20 bytes make 125.
  const std::string* stored = body_->content->StoredItems();
  auto size = static_cast<LNINT64>(stored ? stored->size()
                                          : lncodec::EncodeItems(body_->content->Items()).size());
  for (const auto& attachment : body_->content->attachments) {
    size += static_cast<LNINT64>(attachment.name.size() + attachment.data.size());
  }
  return size;
}

LNSTATUS LNNote::GetStoredSize(LNINT64* bytes) const {
  if (LNSTATUS status = LNCheckHandle(body_.get())) return LNResult(status);
  if (bytes == nullptr) return LNResult(LNERR_BAD_ARGUMENT);
  // An open note is measured in memory, unsaved edits included; a closed one is asked of storage
  // without loading its content.
  if (body_->open) {
    *bytes = GetSize();
    return LNNOERROR;
  }
  if (body_->record.id == 0) return LNResult(LNERR_NOTE_NOT_FOUND);
  LNOpenDatabase db(body_->db);
  if (db.status()) return LNResult(db.status());
  std::int64_t stored = 0;
  if (LNSTATUS status = db.storage().ReadNoteStoredBytes(body_->record.id, &stored))
    return LNResult(status);
  *bytes = stored;
  return LNNOERROR;
}

LNDatabase LNNote::GetDatabase() const {
  if (LNSTATUS status = LNCheckHandle(body_.get())) {
    LNResult(status);
    return {};
  }
  // The returned handle shares the note's database body, so closing the database through it
  // affects this note as well.
  return LNDatabase(body_->db);
}

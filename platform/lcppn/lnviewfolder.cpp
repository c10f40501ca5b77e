/*
 * Handles here share a body through a shared pointer, so opening, closing or moving through one
 * copy of a view handle shows in the others. Open only resets that body; LoadEntries fills its
 * entry list on the first count, id list or Goto after it, and the list stays until the next Open
 * or Close. Goto hands out entries that carry a database and a note id but no content, and
 * GetDocument reads the note when asked. Filing a document writes to the database and leaves a
 * list already loaded as it was.
 */
#include "platform/lcppn/lnviewfolder.h"

#include "platform/lcppn/lnbody.h"
#include "platform/lcppn/lnresult.h"

// --- LNVFEntry

LNVFEntry::LNVFEntry() = default;
LNVFEntry::~LNVFEntry() = default;
LNVFEntry::LNVFEntry(const LNVFEntry&) = default;
LNVFEntry& LNVFEntry::operator=(const LNVFEntry&) = default;

bool LNVFEntry::IsNull() const { return !body_; }

NOTEID LNVFEntry::GetNoteID() const { return body_ ? body_->id : 0; }

LNSTATUS LNVFEntry::GetDocument(LNDocument* doc) const {
  if (LNSTATUS status = LNCheckHandle(body_.get())) return LNResult(status);
  if (doc == nullptr) return LNResult(LNERR_BAD_ARGUMENT);
  LNOpenDatabase db(body_->db);
  if (db.status()) return LNResult(db.status());
  // The note is read into a new body, so a failed read leaves the caller's document as it was.
  auto note = std::make_shared<LNNoteBody>();
  if (LNSTATUS status = db.storage().ReadNote(body_->id, &note->record)) return LNResult(status);
  note->db = body_->db;
  *doc = LNDocument(std::move(note));
  return LNNOERROR;
}

// Lets go of this entry's share only; copies of the entry keep the body and still work.
void LNVFEntry::DeleteBody() { body_.reset(); }

// --- LNViewFolder

LNViewFolder::LNViewFolder() = default;
LNViewFolder::~LNViewFolder() = default;
LNViewFolder::LNViewFolder(const LNViewFolder&) = default;
LNViewFolder& LNViewFolder::operator=(const LNViewFolder&) = default;
// Moving leaves the source handle null, while a copy leaves both on the same body.
LNViewFolder::LNViewFolder(LNViewFolder&&) noexcept = default;
LNViewFolder& LNViewFolder::operator=(LNViewFolder&&) noexcept = default;
LNViewFolder::LNViewFolder(std::shared_ptr<LNViewFolderBody> body) : body_(std::move(body)) {}

bool LNViewFolder::IsNull() const { return !body_; }

bool LNViewFolder::IsOpen() const { return body_ && body_->open; }

// Opening again is allowed: it drops the list and the position, so the next use reads the file
// afresh. The database is opened first, and a failure there returns before the body changes.
LNSTATUS LNViewFolder::Open(LNINT /*flags*/) {
  if (LNSTATUS status = LNCheckHandle(body_.get())) return LNResult(status);
  LNOpenDatabase db(body_->db);
  if (db.status()) return LNResult(db.status());
  body_->open = true;
  body_->loaded = false;
  body_->entries = {};
  body_->next = 0;
  return LNNOERROR;
}

namespace {

// The entry list, read on first use after Open: listing views and folders
// by opening each one costs nothing then.
LNSTATUS LoadEntries(LNViewFolderBody& body) {
  // Statuses go back bare from here; the public methods pass them through LNResult, so that
  // happens once for a failure.
  if (!body.open) return LNERR_NOT_OPEN;
  if (body.loaded) return LNNOERROR;
  LNOpenDatabase db(body.db);
  if (db.status()) return db.status();
  const LNViewDesign& design = body.record.design;
  // Read into a local list first: after a failed read the body is still not loaded, and the next
  // call tries again.
  std::vector<NOTEID> entries;
  LNSTATUS status = LNNOERROR;
  // The folder test comes first, so a folder lists what was filed in it even if its design names
  // forms.
  if (design.folder) {
    status = db.storage().ReadFolderEntries(body.record.id, &entries);
  } else if (design.forms.empty()) {
    status = db.storage().ReadNoteIds(&entries);
  } else {
    status = db.storage().ReadNoteIdsByForms(design.forms, &entries);
  }
  if (status) return status;
  body.entries = std::move(entries);
  // Set for an empty result too, so an empty folder is not read again on each call.
  body.loaded = true;
  return LNNOERROR;
}

}  // namespace

// Uses only the body, so it does not depend on the database still opening. Closing a closed view
// succeeds.
LNSTATUS LNViewFolder::Close() {
  if (LNSTATUS status = LNCheckHandle(body_.get())) return LNResult(status);
  body_->open = false;
  body_->loaded = false;
  body_->entries = {};
  body_->next = 0;
  return LNNOERROR;
}

// Writes the design held in the body under its note id. The view need not be open, and its entries
// and position stay.
LNSTATUS LNViewFolder::Save(LNINT /*flags*/) {
  if (LNSTATUS status = LNCheckHandle(body_.get())) return LNResult(status);
  LNOpenDatabase db(body_->db);
  if (db.status()) return LNResult(db.status());
  return LNResult(db.storage().UpdateDesign(body_->record.id, body_->record.design));
}

void LNViewFolder::DeleteBody() { body_.reset(); }

namespace {

// A design value read through a handle: the fallback when the handle fails.
template <class T, class Get>
T DesignValue(const std::shared_ptr<LNViewFolderBody>& body, T fallback, Get get) {
  // The value comes from the record kept in the body, so the getters built on this need neither an
  // open view nor a file read.
  if (LNSTATUS status = LNCheckHandle(body.get())) {
    // The getters have no status to return: the failure goes to LNResult, and if that returns, the
    // caller gets the fallback.
    LNResult(status);
    return fallback;
  }
  return get(body->record.design);
}

}  // namespace

bool LNViewFolder::IsFolder() const {
  return DesignValue(body_, false, [](const LNViewDesign& d) { return d.folder; });
}

bool LNViewFolder::IsCalendar() const {
  return DesignValue(body_, false, [](const LNViewDesign& d) { return d.calendar; });
}

LNString LNViewFolder::GetName() const {
  return DesignValue(body_, LNString(), [](const LNViewDesign& d) { return LNString(d.name); });
}

LNINT LNViewFolder::GetStyle() const {
  return DesignValue(body_, LNINT{0}, [](const LNViewDesign& d) { return d.style; });
}

bool LNViewFolder::GetAllowDesignRefreshToModify() const {
  return DesignValue(body_, false, [](const LNViewDesign& d) { return d.designRefresh; });
}

LNINT LNViewFolder::GetColumnCount() const {
  return DesignValue(body_, LNINT{0}, [](const LNViewDesign& d) { return d.columns; });
}

LNViewDesign LNViewFolder::GetDesign() const {
  return DesignValue(body_, LNViewDesign(), [](const LNViewDesign& d) { return d; });
}

std::string LNViewFolder::GetSelectionKey() const {
  // As LoadEntries selects: a view by its forms, every note for none.
  return DesignValue(body_, std::string(), [](const LNViewDesign& d) {
    if (d.folder) return std::string();
    // The prefix keeps a view without forms, whose key is just "forms:", apart from the empty key
    // of a folder.
    std::string key = "forms:";
    // A zero byte ends each name, so the forms "A", "BC" and the forms "AB", "C" give different
    // keys. Names go in as listed: another order gives another key.
    for (const std::string& form : d.forms) key.append(form).push_back('\0');
    return key;
  });
}

// Const covers the handle, not the shared body: this call may load the entry list, which other
// copies of the handle then use.
LNINT LNViewFolder::GetEntryCount() const {
  LNSTATUS status = LNCheckHandle(body_.get());
  if (status == LNNOERROR) status = LoadEntries(*body_);
  if (status) {
    LNResult(status);
    return 0;
  }
  return static_cast<LNINT>(body_->entries.size());
}

LNSTATUS LNViewFolder::GetEntryCount(LNINT* count) const {
  if (LNSTATUS status = LNCheckHandle(body_.get())) return LNResult(status);
  // A null pointer is refused before the entries are loaded, so such a call reads nothing.
  if (count == nullptr) return LNResult(LNERR_BAD_ARGUMENT);
  if (LNSTATUS status = LoadEntries(*body_)) return LNResult(status);
  *count = static_cast<LNINT>(body_->entries.size());
  return LNNOERROR;
}

LNSTATUS LNViewFolder::GetEntryIds(std::vector<NOTEID>* ids) const {
  if (LNSTATUS status = LNCheckHandle(body_.get())) return LNResult(status);
  if (ids == nullptr) return LNResult(LNERR_BAD_ARGUMENT);
  if (LNSTATUS status = LoadEntries(*body_)) return LNResult(status);
  *ids = body_->entries;
  return LNNOERROR;
}

// The position lives in the view, not in the entry passed in; `next` is the index the following
// step hands out. With three entries, FIRST gives index 0 and sets `next` to 1, two NEXT steps
// give 1 and 2, and a third finds no more. NEXT straight after Open acts as FIRST.
LNSTATUS LNViewFolder::Goto(LNINT navigation, LNVFEntry* entry) {
  if (LNSTATUS status = LNCheckHandle(body_.get())) return LNResult(status);
  if (entry == nullptr || (navigation != LNVFNAVIGATE_FIRST && navigation != LNVFNAVIGATE_NEXT)) {
    return LNResult(LNERR_BAD_ARGUMENT);
  }
  if (LNSTATUS status = LoadEntries(*body_)) return LNResult(status);
  const std::size_t index = navigation == LNVFNAVIGATE_FIRST ? 0 : body_->next;
  // Also met by FIRST on an empty list. The position stays at the end, so further NEXT steps fail
  // the same way, and the entry becomes null instead of staying on the last note.
  if (index >= body_->entries.size()) {
    body_->next = body_->entries.size();
    entry->body_.reset();
    return LNResult(LNERR_NO_MORE_ENTRIES);
  }
  body_->next = index + 1;
  // A new body for each step: copies made of the entry before this call keep the note they were
  // on.
  auto entryBody = std::make_shared<LNVFEntryBody>();
  entryBody->db = body_->db;
  entryBody->id = body_->entries[index];
  entry->body_ = std::move(entryBody);
  return LNNOERROR;
}

LNSTATUS LNViewFolder::FolderAddDocument(const LNDocument& doc) {
  if (LNSTATUS status = LNCheckHandle(body_.get())) return LNResult(status);
  if (!body_->record.design.folder) return LNResult(LNERR_NOT_A_FOLDER);
  if (!doc.body_) return LNResult(LNERR_NULL_OBJECT);
  const NOTEID id = doc.body_->record.id;
  std::optional<LNFileIdentity> docFile;
  if (doc.body_->db) {
    // The lock ends with this block, before the folder's database is opened below, so it is not
    // held across that call even when both are the same database.
    std::lock_guard lock(doc.body_->db->mutex);
    docFile = doc.body_->db->identity;
  }
  LNOpenDatabase db(body_->db);
  if (db.status()) return LNResult(db.status());
  // Saved, and saved in this database file (through any handle on it).
  if (id == 0 || docFile != db.storage().identity()) return LNResult(LNERR_NOTE_NOT_FOUND);
  return LNResult(db.storage().AddFiling(body_->record.id, id));
}

// With no document there is no file identity to compare: the caller must pass an id that belongs
// to this database. Only 0 is refused here; other ids go to AddFiling as they are.
LNSTATUS LNViewFolder::FolderAddNote(NOTEID id) {
  if (LNSTATUS status = LNCheckHandle(body_.get())) return LNResult(status);
  if (!body_->record.design.folder) return LNResult(LNERR_NOT_A_FOLDER);
  if (id == 0) return LNResult(LNERR_NOTE_NOT_FOUND);
  LNOpenDatabase db(body_->db);
  if (db.status()) return LNResult(db.status());
  return LNResult(db.storage().AddFiling(body_->record.id, id));
}

// --- LNViewFolderArray

LNViewFolderArray::LNViewFolderArray() = default;
LNViewFolderArray::~LNViewFolderArray() = default;
LNViewFolderArray::LNViewFolderArray(const LNViewFolderArray&) = default;
LNViewFolderArray& LNViewFolderArray::operator=(const LNViewFolderArray&) = default;

bool LNViewFolderArray::IsNull() const { return !items_; }

// A null array reports a failure and gives 0; an array that holds an empty list gives 0 without
// one.
LNINT LNViewFolderArray::GetCount() const {
  if (LNSTATUS status = LNCheckHandle(items_.get())) {
    LNResult(status);
    return 0;
  }
  return static_cast<LNINT>(items_->size());
}

LNViewFolder LNViewFolderArray::operator[](LNINT index) const {
  if (LNSTATUS status = LNCheckHandle(items_.get())) {
    LNResult(status);
    return {};
  }
  // An index out of range is not reported through LNResult, unlike a null array. The handle
  // returned below shares its body with the element, so opening it opens the element too.
  if (index < 0 || static_cast<std::size_t>(index) >= items_->size()) return {};
  return (*items_)[static_cast<std::size_t>(index)];
}

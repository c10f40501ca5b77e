/*
 * Keeps notes, attachments, folder filings, designs, the access list and the title as rows of one
 * SQLite database, reached through the connection LNStorage owns. Reads group their statements
 * under a ReadScope; writes run between BeginWrite and EndWrite, which is told whether to keep the
 * work. Filings wait in a queue that is flushed before a commit and before reads that depend on
 * them. Designs are served from a cache checked against the connection's data version and
 * generation. Ids lately read or inserted are remembered by transaction serial, so that filing a
 * note can skip the lookup of that note.
 */
#include "platform/lcppn/lnstorage.h"

#include "platform/lcppn/lncodec.h"
#include "platform/lcppn/lncreate.h"
#include "platform/lcppn/lnfileheader.h"
#include "platform/lcppn/lnstatement.h"
#include "platform/lcppn/lnutf.h"

#include <algorithm>
#include <string>

namespace {

// Used twice: handed to LNCreateConnection for a new file, and cut up by ExpectedSchema to check
// an opened one. The cut is made at each semicolon, so no definition may hold one inside it, and
// each must begin with "CREATE " without a leading blank. The comparison is by text: changing even
// a space in a definition makes VerifySchema turn away files made with the former text.
constexpr const char* kSchema =
    "PRAGMA application_id=1447973702;"
    "PRAGMA user_version=1;"
    "CREATE TABLE meta(key TEXT PRIMARY KEY, value TEXT NOT NULL) WITHOUT ROWID;"
    "CREATE TABLE acl(id INTEGER PRIMARY KEY, name TEXT NOT NULL, level INTEGER NOT NULL);"
    "CREATE TABLE design(id INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE, folder INTEGER NOT NULL,"
    " calendar INTEGER NOT NULL, style INTEGER NOT NULL, refresh INTEGER NOT NULL,"
    " columns INTEGER NOT NULL, forms BLOB NOT NULL);"
    "CREATE TABLE note(id INTEGER PRIMARY KEY, unid BLOB NOT NULL, form TEXT,"
    " created BLOB NOT NULL, items BLOB NOT NULL);"
    "CREATE INDEX note_form ON note(form);"
    "CREATE TABLE attachment(id INTEGER PRIMARY KEY, note INTEGER NOT NULL, name TEXT NOT NULL,"
    " data BLOB NOT NULL);"
    "CREATE INDEX attachment_note ON attachment(note, id);"
    "CREATE TABLE filing(seq INTEGER PRIMARY KEY, folder INTEGER NOT NULL, note INTEGER NOT NULL);"
    "CREATE UNIQUE INDEX filing_folder_note ON filing(folder, note);"
    "CREATE INDEX filing_note ON filing(note);"
    "INSERT INTO meta(key, value) VALUES('title', '');";

static_assert(lnfileheader::kApplicationId == 1447973702 && lnfileheader::kSchemaVersion == 1,
              "the schema's pragmas must match the header check");

// One slot per cached statement.
enum Slot : int {
  // A slot's statement is prepared on first use and then used again, so a slot must go with one
  // SQL text, and two scopes on the same slot must not overlap: they would share one cursor and
  // one set of bindings.
  kVerifySchema,
  kReadTitle,
  kWriteTitle,
  kReadAcl,
  kFindAcl,
  kUpdateAcl,
  kInsertAcl,
  kReadDesigns,
  kInsertDesign,
  kUpdateDesign,
  kCountNotes,
  kReadNoteIds,
  kReadNoteIdsByForm,
  kReadNote,
  kReadNoteSummaries,
  kReadAttachmentBytes,
  kReadItems,
  kReadAttachments,
  kInsertNote,
  kUpdateNote,
  kDeleteAttachments,
  kInsertAttachment,
  kNoteExists,
  kInsertFilings,  // the filing queue's statements, kSlots of them
  // The queue takes a run of slots starting at kInsertFilings. With kSlots at 4, for example, the
  // run ends at kInsertFilings + 3 and kReadFolderEntries gets + 4.
  kInsertFilingsEnd = kInsertFilings + LNFilingQueue::kSlots - 1,
  kReadFolderEntries,
  kReadFolderNames,
  kReadStoredBytes,
};

// Stored bytes that do not decode are reported as damage to the database.
LNSTATUS Decoded(bool ok) { return ok ? LNNOERROR : LNERR_DATABASE_DAMAGED; }

// A note's stored items and its attachments, read by a copy and by a full
// read alike: one cached statement each, so one text each.
constexpr const char* kReadItemsSql = "SELECT items FROM note WHERE id=?1";
// Ordering by id gives attachments back in the order they were inserted; the index on (note, id)
// supplies that order without a sort.
constexpr const char* kReadAttachmentsSql = "SELECT name, data FROM attachment WHERE note=?1 ORDER BY id";

// Steps `items` (kReadItemsSql) to note `id` and checks what it stores;
// `stored` stays valid while the statement stays on its row.
LNSTATUS StepToCheckedItems(LNStatement& items, NOTEID id, std::string_view* stored, std::string* form) {
  if (items.status()) return items.status();
  items.BindInt64(1, id);
  bool row = false;
  if (LNSTATUS status = items.Step(&row)) return status;
  if (!row) return LNERR_NOTE_NOT_FOUND;
  *stored = items.ColumnBytes(0);
  // The check also yields the note's form, and it is what allows LNNoteContent to put off decoding
  // these bytes until the items are asked for.
  return Decoded(lncodec::CheckItems(*stored, form));
}

// The reads of one call share a transaction: one lock cycle, or none inside
// a transaction or snapshot already open.
class ReadScope {
 public:
  // began_ records whether this scope opened the transaction. It goes back to EndRead, so that a
  // scope nested in an open transaction leaves that one running.
  explicit ReadScope(LNConnection& connection) : connection_(connection) { status_ = connection_.BeginRead(&began_); }
  // Declare the scope ahead of a method's statements: destructors run in reverse order, so the
  // statements are reset before the transaction ends.
  ~ReadScope() { connection_.EndRead(began_); }
  ReadScope(const ReadScope&) = delete;
  ReadScope& operator=(const ReadScope&) = delete;
  LNSTATUS status() const { return status_; }

 private:
  LNConnection& connection_;
  bool began_ = false;
  LNSTATUS status_ = LNNOERROR;
};

// Changes the bytes A to Z alone, which leaves multi-byte UTF-8 characters whole. That is enough
// for comparing with the plain word "form".
std::string AsciiLower(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

}  // namespace

// The first item named "form", in whatever case, decides, and later ones are not looked at. A text
// gives itself and a list its first entry: Form = ["Memo", "Task"] gives "Memo". An empty list, a
// value of another type or no such item gives an empty string.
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

// Copying decodes the source if that has not happened yet, so the copy starts with both the stored
// bytes and the decoded items.
LNNoteContent::LNNoteContent(const LNNoteContent& other)
    : attachments(other.attachments),
      storedItems_(other.storedItems_),
      storedForm_(other.storedForm_),
      items_(other.Items()) {
  // A once_flag cannot be copied. items_ is filled already, so the new flag is used up here;
  // otherwise the first Items() call would decode the stored bytes a second time.
  std::call_once(decoded_, [] {});
}

// Call this before the first Items(): decoding runs once per object, so bytes set afterwards would
// not reach items_. The bytes must have passed CheckItems.
void LNNoteContent::SetStoredItems(std::string stored, std::string form) {
  storedItems_ = std::move(stored);
  storedForm_ = std::move(form);
}

const std::vector<LNItem>& LNNoteContent::Items() const {
  // Threads sharing one const content may ask at the same moment: one decodes while the others
  // wait for it.
  std::call_once(decoded_, [this] {
    // Checked when set: decoding cannot fail.
    if (storedItems_ && !lncodec::DecodeItems(*storedItems_, &items_)) items_.clear();
  });
  return items_;
}

std::vector<LNItem>& LNNoteContent::EditItems() {
  // Decoding has to come before the reset, as it reads the stored bytes. These are then dropped
  // because WriteNoteRows prefers them to the items and would write the note as it was before the
  // edit.
  Items();
  storedItems_.reset();
  storedForm_.clear();
  return items_;
}

LNStorage::LNStorage(std::unique_ptr<LNConnection> connection)
    : connection_(std::move(connection)), filings_(*connection_, kInsertFilings) {
  // Filings still queued are written inside the transaction about to commit, so they are kept or
  // lost together with its other writes. The callback holds a bare `this`, so it is tied to this
  // storage's lifetime.
  connection_->SetBeforeCommit([this] { return filings_.Flush(); });
}

LNSTATUS LNStorage::Open(const std::string& path, bool recover, std::unique_ptr<LNStorage>* out) {
  std::unique_ptr<LNConnection> connection;
  if (LNSTATUS status = LNConnection::OpenExisting(path, recover, &connection)) return status;
  std::unique_ptr<LNStorage> storage(new LNStorage(std::move(connection)));
  // `out` is set only after this check; on failure the storage and its connection are closed here.
  if (LNSTATUS status = storage->VerifySchema()) return status;
  *out = std::move(storage);
  return LNNOERROR;
}

LNSTATUS LNStorage::Create(const std::string& path, const std::function<LNSTATUS(LNStorage&)>& fill,
                           std::unique_ptr<LNStorage>* out) {
  LNCreateFill fillConnection;
  if (fill) {
    // `fill` works on a LNStorage, while LNCreateConnection deals in connections. A temporary
    // storage borrows the connection for the length of the call.
    fillConnection = [&fill](std::unique_ptr<LNConnection>* made) {
      std::unique_ptr<LNStorage> storage(new LNStorage(std::move(*made)));
      // The connection is handed back whatever `fill` returned, since LNCreateConnection passes it
      // on or disposes of it. Only then does the temporary storage go, taking its caches with it.
      const LNSTATUS status = fill(*storage);
      *made = std::move(storage->connection_);
      return status;
    };
  }
  std::unique_ptr<LNConnection> connection;
  if (LNSTATUS status = LNCreateConnection(path, kSchema, fillConnection, &connection))
    return status;
  // A fresh storage starts with empty caches, and its constructor registers its own flush callback
  // on the connection.
  out->reset(new LNStorage(std::move(connection)));
  return LNNOERROR;
}

namespace {

// The CREATE statements of kSchema, as SQLite keeps their text, sorted.
std::vector<std::string> ExpectedSchema() {
  std::vector<std::string> statements;
  const std::string schema = kSchema;
  for (std::size_t start = 0; start < schema.size();) {
    // When no semicolon is left, find gives npos and min cuts at the end of the text; start then
    // passes the size and the loop stops.
    const std::size_t end = std::min(schema.find(';', start), schema.size());
    const std::string statement = schema.substr(start, end - start);
    if (statement.rfind("CREATE ", 0) == 0) statements.push_back(statement);
    start = end + 1;
  }
  std::sort(statements.begin(), statements.end());
  return statements;
}

}  // namespace

LNSTATUS LNStorage::VerifySchema() {
  ReadScope read(*connection_);
  if (read.status()) return read.status();
  // Every table and index exactly as made: a damaged letter in a definition
  // (a key that is no longer the row id, say) would read as empty tables.
  LNStatement st(*connection_, kVerifySchema,
                 "SELECT sql FROM sqlite_schema WHERE sql IS NOT NULL AND type IN ('table','index')");
  if (st.status()) return st.status();
  std::vector<std::string> found;
  for (bool row = false;;) {
    if (LNSTATUS status = st.Step(&row)) return status;
    if (!row) break;
    found.emplace_back(st.ColumnBytes(0));
  }
  // Sorting both sides makes the order of the rows in sqlite_schema irrelevant; a missing, changed
  // or extra table or index still makes the lists differ. The index SQLite adds by itself for
  // design's UNIQUE name has no SQL text, so the query passes over it.
  std::sort(found.begin(), found.end());
  static const std::vector<std::string> expected = ExpectedSchema();
  return found == expected ? LNNOERROR : LNERR_DATABASE_DAMAGED;
}

LNSTATUS LNStorage::ReadTitle(std::string* title) {
  ReadScope read(*connection_);
  if (read.status()) return read.status();
  LNStatement st(*connection_, kReadTitle, "SELECT value FROM meta WHERE key='title'");
  if (st.status()) return st.status();
  bool row = false;
  if (LNSTATUS status = st.Step(&row)) return status;
  // A missing title row reads as an empty title, not as an error.
  title->assign(row ? st.ColumnBytes(0) : std::string_view());
  return LNNOERROR;
}

LNSTATUS LNStorage::WriteTitle(const std::string& title) {
  if (LNSTATUS status = connection_->BeginWrite()) return status;
  LNSTATUS status = LNNOERROR;
  {
    // The inner block resets the statement before EndWrite, so it is no longer active when the
    // transaction ends. The other writes here that hold a statement of their own follow the same
    // shape.
    LNStatement st(*connection_, kWriteTitle, "INSERT OR REPLACE INTO meta(key, value) VALUES('title', ?1)");
    status = st.status();
    if (status == LNNOERROR) {
      st.BindText(1, title);
      status = st.Run();
    }
  }
  // Once BeginWrite has succeeded, EndWrite must run on failure too: false asks for the work to be
  // undone. The first error is the one returned, ahead of any from ending.
  const LNSTATUS ended = connection_->EndWrite(status == LNNOERROR);
  return status ? status : ended;
}

LNSTATUS LNStorage::ReadAcl(std::vector<LNAclEntry>* acl) {
  ReadScope read(*connection_);
  if (read.status()) return read.status();
  LNStatement st(*connection_, kReadAcl, "SELECT name, level FROM acl ORDER BY id");
  if (st.status()) return st.status();
  acl->clear();
  for (bool row = false;;) {
    if (LNSTATUS status = st.Step(&row)) return status;
    if (!row) return LNNOERROR;
    acl->push_back({std::string(st.ColumnBytes(0)), static_cast<LNINT>(st.ColumnInt64(1))});
  }
}

LNSTATUS LNStorage::WriteAclEntry(const LNAclEntry& entry) {
  if (LNSTATUS status = connection_->BeginWrite()) return status;
  LNSTATUS status = LNNOERROR;
  {
    // The row id of an entry of that name, matched without regard to case.
    std::int64_t existing = 0;
    // Names are compared here and not in SQL because the folding is lnutf's, which SQLite's own
    // comparison does not know.
    LNStatement find(*connection_, kFindAcl, "SELECT id, name FROM acl ORDER BY id");
    status = find.status();
    // Stops at the first match, at an error or at the end of the table. Zero stands for no match;
    // ids that SQLite assigns to this table start at 1.
    for (bool row = true; status == LNNOERROR && row && existing == 0;) {
      status = find.Step(&row);
      if (status == LNNOERROR && row && lnutf::FoldCase(find.ColumnBytes(1)) == lnutf::FoldCase(entry.name)) {
        existing = find.ColumnInt64(0);
      }
    }
    // A match changes the level and keeps the stored spelling: with "Editors" at level 3, writing
    // "EDITORS" at level 5 leaves "Editors" at level 5 and adds no row.
    if (status == LNNOERROR && existing != 0) {
      LNStatement update(*connection_, kUpdateAcl, "UPDATE acl SET level=?2 WHERE id=?1");
      status = update.status();
      if (status == LNNOERROR) {
        update.BindInt64(1, existing);
        update.BindInt64(2, entry.level);
        status = update.Run();
      }
    } else if (status == LNNOERROR) {
      LNStatement insert(*connection_, kInsertAcl, "INSERT INTO acl(name, level) VALUES(?1, ?2)");
      status = insert.status();
      if (status == LNNOERROR) {
        insert.BindText(1, entry.name);
        insert.BindInt64(2, entry.level);
        status = insert.Run();
      }
    }
  }
  const LNSTATUS ended = connection_->EndWrite(status == LNNOERROR);
  return status ? status : ended;
}

// Needs a transaction opened by the caller. The order by id matters beyond this method:
// UpdateDesign bisects the records, and CacheDesign lets the earliest of several like names win.
LNSTATUS LNStorage::LoadDesigns(std::vector<LNDesignRecord>* designs) {
  LNStatement st(*connection_, kReadDesigns,
                 "SELECT id, name, folder, calendar, style, refresh, columns, forms FROM design ORDER BY id");
  if (st.status()) return st.status();
  designs->clear();
  for (bool row = false;;) {
    if (LNSTATUS status = st.Step(&row)) return status;
    if (!row) return LNNOERROR;
    LNDesignRecord record;
    record.id = st.ColumnInt64(0);
    record.design.name = std::string(st.ColumnBytes(1));
    record.design.folder = st.ColumnInt64(2) != 0;
    record.design.calendar = st.ColumnInt64(3) != 0;
    record.design.style = static_cast<LNINT>(st.ColumnInt64(4));
    record.design.designRefresh = st.ColumnInt64(5) != 0;
    record.design.columns = static_cast<LNINT>(st.ColumnInt64(6));
    // One undecodable list of forms fails the whole load, so a partly read set of designs is not
    // cached.
    if (LNSTATUS status = Decoded(lncodec::DecodeStringList(st.ColumnBytes(7), &record.design.forms))) {
      return status;
    }
    designs->push_back(std::move(record));
  }
}

void LNStorage::CacheDesign(const LNDesignRecord& record) {
  // With no valid cache there is nothing to extend; the next lookup loads the new row along with
  // the rest.
  if (!designs_.valid) return;
  const std::size_t index = designs_.records.size();
  designs_.records.push_back(record);
  // try_emplace leaves an existing entry alone. The table's UNIQUE tells case apart, so "Inbox"
  // and "INBOX" may both exist: each has its entry in byName, while the folded name they share
  // stays with the one cached first.
  designs_.byName.try_emplace(record.design.name, index);
  designs_.byFolded.try_emplace(lnutf::FoldCase(record.design.name), index);
}

// Valid for the snapshot it was read in as long as no other connection has
// committed and none of our own writes was rolled back wholesale.
LNSTATUS LNStorage::FreshDesignCache() {
  // Callers hold a ReadScope, so the version and the rows loaded below belong to the same
  // snapshot.
  std::int64_t version = 0;
  if (LNSTATUS status = connection_->DataVersion(&version)) return status;
  if (designs_.valid && designs_.dataVersion == version && designs_.generation == connection_->generation()) {
    return LNNOERROR;
  }
  // Emptied before loading: if the load fails, the cache stays invalid and the next lookup tries
  // again.
  designs_ = DesignCache{};
  std::vector<LNDesignRecord> records;
  if (LNSTATUS status = LoadDesigns(&records)) return status;
  // Has to be set before the loop, because CacheDesign does nothing while the cache is invalid.
  designs_.valid = true;
  designs_.dataVersion = version;
  designs_.generation = connection_->generation();
  for (const auto& record : records) CacheDesign(record);
  return LNNOERROR;
}

LNSTATUS LNStorage::ReadDesigns(std::vector<LNDesignRecord>* designs) {
  ReadScope read(*connection_);
  if (read.status()) return read.status();
  if (LNSTATUS status = FreshDesignCache()) return status;
  *designs = designs_.records;
  return LNNOERROR;
}

LNSTATUS LNStorage::FindDesign(const std::string& name, LNDesignRecord* found) {
  ReadScope read(*connection_);
  if (read.status()) return read.status();
  if (LNSTATUS status = FreshDesignCache()) return status;
  // The exact name first, then the name ignoring case.
  if (auto exact = designs_.byName.find(name); exact != designs_.byName.end()) {
    *found = designs_.records[exact->second];
    return LNNOERROR;
  }
  // Reached when no name matches exactly. With "Inbox" and then "INBOX" stored, asking for "INBOX"
  // is answered above with the second, while "inbox" comes here and finds the first.
  auto folded = designs_.byFolded.find(lnutf::FoldCase(name));
  if (folded == designs_.byFolded.end()) return LNERR_VIEW_NOT_FOUND;
  *found = designs_.records[folded->second];
  return LNNOERROR;
}

namespace {

void BindDesign(LNStatement& st, const LNViewDesign& design, const std::string& forms) {
  // Parameters 2 to 8 have the same meaning in the INSERT and the UPDATE, which is why both number
  // them explicitly. Parameter 1 is left for the id, which only the UPDATE uses. `forms` is bound
  // by pointer and must outlive the statement.
  st.BindText(2, design.name);
  st.BindInt64(3, design.folder ? 1 : 0);
  st.BindInt64(4, design.calendar ? 1 : 0);
  st.BindInt64(5, design.style);
  st.BindInt64(6, design.designRefresh ? 1 : 0);
  st.BindInt64(7, design.columns);
  st.BindBlob(8, forms);
}

}  // namespace

LNSTATUS LNStorage::InsertDesign(const LNViewDesign& design, std::int64_t* id) {
  const std::string forms = lncodec::EncodeStringList(design.forms);
  if (LNSTATUS status = connection_->BeginWrite()) return status;
  LNSTATUS status = LNNOERROR;
  {
    // The NULL id lets SQLite assign the next one, one above the largest in the table, which keeps
    // the cached records in ascending order when the new one is appended.
    LNStatement st(*connection_, kInsertDesign,
                   "INSERT INTO design(id, name, folder, calendar, style, refresh, columns, forms)"
                   " VALUES(NULL, ?2, ?3, ?4, ?5, ?6, ?7, ?8) RETURNING id");
    status = st.status();
    if (status == LNNOERROR) {
      BindDesign(st, design, forms);
      bool row = false;
      status = st.Step(&row);
      if (status == LNNOERROR && row) *id = st.ColumnInt64(0);
      // The first step stops on the row RETURNING gives. This one runs the statement to its end
      // and picks up an error that shows only there.
      if (status == LNNOERROR && row) status = st.Step(&row);
    }
  }
  const LNSTATUS ended = connection_->EndWrite(status == LNNOERROR);
  status = status ? status : ended;
  // Cached only once the write has ended well. If an enclosing transaction is rolled back later,
  // the changed generation makes FreshDesignCache load again.
  if (status == LNNOERROR) CacheDesign({*id, design});
  return status;
}

LNSTATUS LNStorage::UpdateDesign(std::int64_t id, const LNViewDesign& design) {
  const std::string forms = lncodec::EncodeStringList(design.forms);
  if (LNSTATUS status = connection_->BeginWrite()) return status;
  LNSTATUS status = LNNOERROR;
  {
    LNStatement st(*connection_, kUpdateDesign,
                   "UPDATE design SET name=?2, folder=?3, calendar=?4, style=?5, refresh=?6, columns=?7,"
                   " forms=?8 WHERE id=?1");
    status = st.status();
    if (status == LNNOERROR) {
      st.BindInt64(1, id);
      BindDesign(st, design, forms);
      status = st.Run();
    }
  }
  const LNSTATUS ended = connection_->EndWrite(status == LNNOERROR);
  status = status ? status : ended;
  if (status == LNNOERROR && designs_.valid) {
    // Ids grow in creation order: the cached record is found by bisection.
    auto& records = designs_.records;
    const auto it = std::lower_bound(records.begin(), records.end(), id,
                                     [](const LNDesignRecord& r, std::int64_t value) { return r.id < value; });
    // lower_bound gives the first id not below the one sought, which may be another record or the
    // end. With ids 1, 4 and 6 cached, looking for 5 lands on 6. The cache does not know the
    // design then, so it is dropped rather than patched.
    if (it == records.end() || it->id != id) {
      designs_.valid = false;
    } else if (it->design.name != design.name) {
      designs_.valid = false;  // renamed: the name maps are rebuilt on the next lookup
    } else {
      // The name is the same, so both maps still lead to this position and only the record needs
      // replacing.
      it->design = design;
    }
  }
  return status;
}

LNSTATUS LNStorage::CountNotes(std::int64_t* count) {
  ReadScope read(*connection_);
  if (read.status()) return read.status();
  LNStatement st(*connection_, kCountNotes, "SELECT count(*) FROM note");
  if (st.status()) return st.status();
  bool row = false;
  if (LNSTATUS status = st.Step(&row)) return status;
  *count = row ? st.ColumnInt64(0) : 0;
  return LNNOERROR;
}

namespace {

// Appends to what is there: the caller clears first, which lets ReadNoteIdsByForms gather several
// forms in one vector.
LNSTATUS CollectIds(LNStatement& st, std::vector<NOTEID>* ids) {
  for (bool row = false;;) {
    if (LNSTATUS status = st.Step(&row)) return status;
    if (!row) return LNNOERROR;
    ids->push_back(st.ColumnInt64(0));
  }
}

}  // namespace

LNSTATUS LNStorage::ReadNoteIds(std::vector<NOTEID>* ids) {
  ReadScope read(*connection_);
  if (read.status()) return read.status();
  // Unordered, SQLite lists them from the small form index instead of
  // reading every row of the table.
  LNStatement st(*connection_, kReadNoteIds, "SELECT id FROM note");
  if (st.status()) return st.status();
  ids->clear();
  if (LNSTATUS status = CollectIds(st, ids)) return status;
  std::sort(ids->begin(), ids->end());
  return LNNOERROR;
}

LNSTATUS LNStorage::ReadNoteIdsByForms(const std::vector<std::string>& forms, std::vector<NOTEID>* ids) {
  ReadScope read(*connection_);
  if (read.status()) return read.status();
  ids->clear();
  for (const auto& form : forms) {
    LNStatement st(*connection_, kReadNoteIdsByForm, "SELECT id FROM note WHERE form=?1 ORDER BY id");
    if (st.status()) return st.status();
    // InsertNoteRow and the update store NULL for a note without a form, and = does not match
    // NULL, so an empty name does not find such notes.
    st.BindText(1, form);
    // Kept as an offset, since an iterator would not survive the growth of the vector. If the
    // first form gives 2, 5 and the second 3, 4, the vector reads 2, 5, 3, 4 with `before` at 2,
    // and the merge makes it 2, 3, 4, 5.
    const auto before = static_cast<std::ptrdiff_t>(ids->size());
    if (LNSTATUS status = CollectIds(st, ids)) return status;
    // Each form's ids come in order: merged, not sorted again.
    std::inplace_merge(ids->begin(), ids->begin() + before, ids->end());
  }
  // A note has one form, so an id repeats only when `forms` names the same form twice. The merged
  // order puts the repeats side by side, as unique requires.
  ids->erase(std::unique(ids->begin(), ids->end()), ids->end());
  return LNNOERROR;
}

LNSTATUS LNStorage::ReadNote(NOTEID id, LNNoteRecord* record) {
  ReadScope read(*connection_);
  if (read.status()) return read.status();
  LNStatement st(*connection_, kReadNote, "SELECT unid, created FROM note WHERE id=?1");
  if (st.status()) return st.status();
  st.BindInt64(1, id);
  bool row = false;
  if (LNSTATUS status = st.Step(&row)) return status;
  if (!row) return LNERR_NOTE_NOT_FOUND;
  const std::string_view unid = st.ColumnBytes(0);
  // The target has a fixed size, so a longer value would be copied past its end and a shorter one
  // would leave old bytes in it.
  if (unid.size() != record->unid.size()) return LNERR_DATABASE_DAMAGED;
  std::copy(unid.begin(), unid.end(), record->unid.begin());
  record->id = id;
  if (LNSTATUS status = Decoded(lncodec::DecodeDatetime(st.ColumnBytes(1), &record->created))) return status;
  // Lets AddFiling skip its lookup when this note is filed within the same transaction.
  RememberExisting(id);
  return LNNOERROR;
}

LNSTATUS LNStorage::ReadNoteSummaries(std::vector<LNNoteSummary>* summaries) {
  ReadScope read(*connection_);
  if (read.status()) return read.status();
  // length() of a blob column reads its size from the row header, not the
  // overflow pages that hold its bytes. Attachments are summed in a pass of
  // their own, in note order, and merged: one correlated query per note
  // costs more than the notes' own scan.
  LNStatement st(*connection_, kReadNoteSummaries, "SELECT id, created, length(items) FROM note ORDER BY id");
  if (st.status()) return st.status();
  summaries->clear();
  for (bool row = false;;) {
    if (LNSTATUS status = st.Step(&row)) return status;
    if (!row) break;
    LNNoteSummary summary;
    summary.id = static_cast<NOTEID>(st.ColumnInt64(0));
    if (LNSTATUS status = Decoded(lncodec::DecodeDatetime(st.ColumnBytes(1), &summary.created))) return status;
    summary.storedBytes = st.ColumnInt64(2);
    summaries->push_back(summary);
  }
  // length() of a text counts characters, so the name is cast to a blob to count bytes: a
  // two-letter name with one accented letter, "né", counts 3. Keep this sum in line with
  // ReadNoteStoredBytes.
  LNStatement attachments(*connection_, kReadAttachmentBytes,
                          "SELECT note, sum(length(CAST(name AS BLOB)) + length(data)) FROM attachment"
                          " GROUP BY note ORDER BY note");
  if (attachments.status()) return attachments.status();
  auto next = summaries->begin();
  for (bool row = false;;) {
    if (LNSTATUS status = attachments.Step(&row)) return status;
    if (!row) return LNNOERROR;
    const auto note = static_cast<NOTEID>(attachments.ColumnInt64(0));
    // Both lists ascend by note id, so each search starts where the last one ended. With summaries
    // for 1, 4, 9 and sums for 4 and 9, the first search stops at position 1 and the second goes
    // on from there to position 2.
    next = std::lower_bound(next, summaries->end(), note,
                            [](const LNNoteSummary& s, NOTEID id) { return s.id < id; });
    // Sums whose note is not in the list are passed over; notes without attachments keep the size
    // of their items.
    if (next != summaries->end() && next->id == note) next->storedBytes += attachments.ColumnInt64(1);
  }
}

LNSTATUS LNStorage::ReadNoteContent(NOTEID id, LNNoteContent* content) {
  ReadScope read(*connection_);
  if (read.status()) return read.status();
  return ReadNoteContentRows(id, content);
}

LNSTATUS LNStorage::ReadNoteContentRows(NOTEID id, LNNoteContent* content) {
  {
    LNStatement items(*connection_, kReadItems, kReadItemsSql);
    std::string_view stored;
    std::string form;
    if (LNSTATUS status = StepToCheckedItems(items, id, &stored, &form)) return status;
    // Copied, because the view dies with the statement at the end of this block. The items stay
    // encoded until somebody asks for them.
    content->SetStoredItems(std::string(stored), std::move(form));
  }
  LNStatement st(*connection_, kReadAttachments, kReadAttachmentsSql);
  if (st.status()) return st.status();
  st.BindInt64(1, id);
  content->attachments.clear();
  for (bool row = false;;) {
    if (LNSTATUS status = st.Step(&row)) return status;
    if (!row) return LNNOERROR;
    content->attachments.push_back({std::string(st.ColumnBytes(0)), std::string(st.ColumnBytes(1))});
  }
}

LNSTATUS LNStorage::WriteNote(LNNoteRecord* record, const LNNoteContent& content, bool update) {
  // Only a new note goes through BeforeNewNote, and it does so before the write begins, so a
  // refusal leaves nothing to undo.
  if (!update) {
    if (LNSTATUS status = connection_->BeforeNewNote()) return status;
  }
  // A new note without attachments is a single INSERT, which can be its own transaction.
  // Attachments or an update take several statements that must succeed or fail together.
  const bool oneStatement = !update && content.attachments.empty();
  // A copy's bound: its row and form index entry, each attachment's row and
  // index entry (other writes make the next size check read the file).
  const std::string* stored = content.StoredItems();
  LNGrowth growth;
  if (stored != nullptr) {
    // The form counts twice, once for the row and once for its index entry. With 1000 stored bytes
    // and the form "Memo" this is 1000 + 8 + 256 = 1264. An attachment "a.txt" of 2000 bytes adds
    // 5 + 2000 + 128 = 2133, making 3397 bytes and 4 inserts.
    growth.rowBytes = static_cast<std::int64_t>(stored->size() + 2 * content.StoredForm().size()) + 256;
    growth.inserts = 2;
    for (const auto& attachment : content.attachments) {
      growth.rowBytes += static_cast<std::int64_t>(attachment.name.size() + attachment.data.size()) + 128;
      growth.inserts += 2;
    }
  }
  // Without stored bytes the size is unknown until WriteNoteRows encodes the items, and an update
  // also removes rows. In both cases no bound is given.
  const bool bounded = stored != nullptr && !update;
  if (LNSTATUS status = connection_->BeginWrite(oneStatement, bounded ? &growth : nullptr)) return status;
  // Remembered because the insert overwrites record->id, and a failed write must give the caller
  // back the id passed in, 0 included.
  const NOTEID given = record->id;
  return NoteWriteEnded(WriteNoteRows(record, content, update), given, record, update);
}

LNSTATUS LNStorage::NoteWriteEnded(LNSTATUS status, NOTEID given, LNNoteRecord* record,
                                   bool update) {
  // The common end of WriteNote and CopyNoteFrom. The note is counted and remembered only after
  // EndWrite has succeeded, so a write that failed leaves no trace in inserted_.
  const LNSTATUS ended = connection_->EndWrite(status == LNNOERROR);
  status = status ? status : ended;
  if (status != LNNOERROR) {
    record->id = given;  // rolled back: no id was taken
    return status;
  }
  if (!update) {
    connection_->NoteWritten();
    NoteInserted(record->id);
  }
  return LNNOERROR;
}

LNSTATUS LNStorage::CopyNoteFrom(LNStorage& source, NOTEID sourceId, LNNoteRecord* record) {
  if (LNSTATUS status = connection_->BeforeNewNote()) return status;
  LNConnection& from = *source.connection_;
  ReadScope read(from);
  if (read.status()) return read.status();
  // Both source statements stay on their rows until the rows bound from
  // them are inserted: SQLite copies the bytes into the new record.
  LNStatement items(from, kReadItems, kReadItemsSql);
  std::string_view stored;
  std::string form;
  // The items are checked but not decoded, and go into the new row byte for byte as the source
  // holds them.
  if (LNSTATUS status = StepToCheckedItems(items, sourceId, &stored, &form)) return status;
  LNStatement attachments(from, kReadAttachments, kReadAttachmentsSql);
  if (attachments.status()) return attachments.status();
  attachments.BindInt64(1, sourceId);
  // The first attachment is fetched before the write begins, as BeginWrite must be told whether
  // one INSERT will be the whole of it.
  bool attachment = false;
  if (LNSTATUS status = attachments.Step(&attachment)) return status;

  // The note row's bound as WriteNote makes it; each attachment's is added
  // before its row, once its size is known.
  const LNGrowth growth{static_cast<std::int64_t>(stored.size() + 2 * form.size()) + 256, 2};
  if (LNSTATUS status = connection_->BeginWrite(!attachment, &growth)) return status;
  const NOTEID given = record->id;
  // From here on errors do not return directly: they pass through NoteWriteEnded, which ends the
  // write and restores the id.
  LNSTATUS status = InsertNoteRow(record, form, stored);
  while (status == LNNOERROR && attachment) {
    const std::string_view name = attachments.ColumnBytes(0);
    const std::string_view data = attachments.ColumnBytes(1);
    connection_->WillGrow({static_cast<std::int64_t>(name.size() + data.size()) + 128, 2});
    status = InsertAttachmentRow(record->id, name, data);
    // Stepping ends the views of name and data, so it must wait until the row made from them is
    // inserted.
    if (status == LNNOERROR) status = attachments.Step(&attachment);
  }
  return NoteWriteEnded(status, given, record, false);
}

// Gives for one note the figure ReadNoteSummaries puts in storedBytes. Without attachments the
// inner sum is NULL and would turn the whole addition into NULL; coalesce makes it 0, so items of
// 100 bytes give 100.
LNSTATUS LNStorage::ReadNoteStoredBytes(NOTEID id, std::int64_t* bytes) {
  ReadScope read(*connection_);
  if (read.status()) return read.status();
  // length() of a blob reads its size from the row header, not its pages.
  LNStatement st(
      *connection_, kReadStoredBytes,
      "SELECT length(items) + (SELECT coalesce(sum(length(CAST(name AS BLOB)) + length(data)), 0)"
      " FROM attachment WHERE note=?1) FROM note WHERE id=?1");
  if (st.status()) return st.status();
  st.BindInt64(1, id);
  bool row = false;
  if (LNSTATUS status = st.Step(&row)) return status;
  if (!row) return LNERR_NOTE_NOT_FOUND;
  *bytes = st.ColumnInt64(0);
  return LNNOERROR;
}

LNSTATUS LNStorage::InsertNoteRow(LNNoteRecord* record, const std::string& form,
                                  std::string_view items) {
  // Bound by pointer further down, so it has to be a local declared before the statement, not a
  // temporary.
  const std::string created = lncodec::EncodeDatetime(record->created);
  const std::string_view unid(reinterpret_cast<const char*>(record->unid.data()),
                              record->unid.size());
  LNStatement st(*connection_, kInsertNote,
                 "INSERT INTO note(id, unid, form, created, items) VALUES(?1, ?2, ?3, ?4, ?5)");
  if (st.status()) return st.status();
  // An id of 0 asks SQLite to assign one. Another value is kept as the note's id, and the insert
  // fails if a note already has it.
  record->id == 0 ? st.BindNull(1) : st.BindInt64(1, record->id);
  st.BindBlob(2, unid);
  form.empty() ? st.BindNull(3) : st.BindText(3, form);
  st.BindBlob(4, created);
  st.BindBlob(5, items);
  if (LNSTATUS status = st.Run()) return status;
  // Read straight after the INSERT, before an attachment's row replaces the connection's last row
  // id.
  record->id = st.InsertedRowId();
  return LNNOERROR;
}

LNSTATUS LNStorage::InsertAttachmentRow(NOTEID note, std::string_view name, std::string_view data) {
  // No id is given, so SQLite numbers the rows upward, and reading by id returns them in the order
  // of these calls.
  LNStatement st(*connection_, kInsertAttachment,
                 "INSERT INTO attachment(note, name, data) VALUES(?1, ?2, ?3)");
  if (st.status()) return st.status();
  st.BindInt64(1, note);
  st.BindText(2, name);
  st.BindBlob(3, data);
  return st.Run();
}

LNSTATUS LNStorage::WriteNoteRows(LNNoteRecord* record, const LNNoteContent& content, bool update) {
  const std::string* stored = content.StoredItems();
  // Stored bytes are written back as they are; only content without them is encoded. `items` may
  // be a view of this string, so it must live until the note's row is written.
  const std::string encoded = stored ? std::string() : lncodec::EncodeItems(content.Items());
  const std::string_view items = stored ? std::string_view(*stored) : encoded;
  const std::string form = stored ? content.StoredForm() : LNFormOf(content.Items());
  if (update) {
    const std::string created = lncodec::EncodeDatetime(record->created);
    {
      // The unid is not among the columns set: an update keeps the one the note was created with.
      LNStatement st(*connection_, kUpdateNote, "UPDATE note SET form=?2, created=?3, items=?4 WHERE id=?1");
      if (st.status()) return st.status();
      st.BindInt64(1, record->id);
      form.empty() ? st.BindNull(2) : st.BindText(2, form);
      st.BindBlob(3, created);
      st.BindBlob(4, items);
      if (LNSTATUS status = st.Run()) return status;
    }
    // An update replaces the attachments as a whole: all old rows go and the loop below inserts
    // those in `content`. The caller must therefore pass the full list, and the rows get new ids.
    LNStatement st(*connection_, kDeleteAttachments, "DELETE FROM attachment WHERE note=?1");
    if (st.status()) return st.status();
    st.BindInt64(1, record->id);
    if (LNSTATUS status = st.Run()) return status;
  } else if (LNSTATUS status = InsertNoteRow(record, form, items)) {
    return status;
  }
  for (const auto& attachment : content.attachments) {
    if (LNSTATUS status = InsertAttachmentRow(record->id, attachment.name, attachment.data))
      return status;
  }
  return LNNOERROR;
}

LNSTATUS LNStorage::NoteExists(NOTEID id, bool* exists) {
  LNStatement st(*connection_, kNoteExists, "SELECT 1 FROM note WHERE id=?1");
  if (st.status()) return st.status();
  st.BindInt64(1, id);
  // Whether a row came is the answer itself. No transaction is opened here; the callers have one
  // already.
  return st.Step(exists);
}

void LNStorage::RememberExisting(NOTEID id) {
  // One id is held at a time, and it counts only while the connection is still in the transaction
  // with this serial.
  lastKnown_ = id;
  lastKnownIn_ = connection_->transactionSerial();
}

void LNStorage::SettleInserted() {
  auto& [committed, pending, pendingIn] = inserted_;
  // Nothing to settle while the transaction that inserted the pending ids is still open, as it may
  // yet be rolled back.
  if (pending.empty() || pendingIn == connection_->transactionSerial()) return;
  // Say 7 and 8 were inserted in transaction 5. If 5 is the last one committed they join
  // `committed`. If the last is 4, transaction 5 was rolled back and they are dropped. They are
  // also dropped when a later commit has hidden the answer, which costs only a lookup.
  if (pendingIn == connection_->lastCommittedSerial()) {
    // `committed` must stay sorted for the binary search in KnownToExist. New ids usually continue
    // the list, as 7, 8 after 6, and appending is enough; otherwise, as with 3 after 6, the whole
    // list is sorted.
    const bool ordered = committed.empty() || committed.back() < pending.front();
    committed.insert(committed.end(), pending.begin(), pending.end());
    if (!ordered || !std::is_sorted(pending.begin(), pending.end())) std::sort(committed.begin(), committed.end());
  }
  pending.clear();
}

void LNStorage::NoteInserted(NOTEID id) {
  // Clears out the ids of an earlier transaction first, so that `pending` holds those of a single
  // one.
  SettleInserted();
  const std::uint64_t serial = connection_->transactionSerial();
  if (serial == 0) {
    // Its own transaction, committed already.
    inserted_.pending = {id};
    // Marked with the serial just committed, the id is moved to `committed` at once by the call
    // below.
    inserted_.pendingIn = connection_->lastCommittedSerial();
    SettleInserted();
    return;
  }
  inserted_.pendingIn = serial;
  inserted_.pending.push_back(id);
  RememberExisting(id);
}

// True means the note is there; false means only that it is not known here, and the caller has to
// ask the database.
bool LNStorage::KnownToExist(NOTEID id) {
  if (id == 0) return false;
  // Serial 0 means no transaction is open, so without the test for it an id remembered outside one
  // would match later, again outside one.
  if (id == lastKnown_ && lastKnownIn_ != 0 && lastKnownIn_ == connection_->transactionSerial()) return true;
  SettleInserted();
  const auto& [committed, pending, pendingIn] = inserted_;
  // `pending` keeps the order of insertion, which need not be ascending, hence a plain search.
  // Going from the back reaches the latest note first.
  return std::binary_search(committed.begin(), committed.end(), id) ||
         std::find(pending.rbegin(), pending.rend(), id) != pending.rend();
}

LNSTATUS LNStorage::AddFiling(std::int64_t folderId, NOTEID noteId) {
  const LNGrowth growth{128, 3};  // the row and its two index entries
  if (LNSTATUS status = connection_->BeginWrite(true, &growth)) return status;
  // The lookup runs only for a note not remembered. It stands inside the write, so the answer
  // holds for the transaction the filing goes into, and an unknown note is refused before it
  // reaches the queue.
  bool exists = KnownToExist(noteId);
  LNSTATUS status = exists ? LNNOERROR : NoteExists(noteId, &exists);
  if (status == LNNOERROR && !exists) status = LNERR_NOTE_NOT_FOUND;
  if (status == LNNOERROR) {
    filings_.Add(folderId, noteId);
    // A write of its own is whole when it ends; a held one waits for company.
    if (!connection_->HoldsWrites() || filings_.Full()) status = filings_.Flush();
  }
  const LNSTATUS ended = connection_->EndWrite(status == LNNOERROR);
  return status ? status : ended;
}

LNSTATUS LNStorage::FileBytes(std::int64_t* bytes) {
  // Queued filings are not in the file's pages yet; flushing first lets the size include them.
  if (LNSTATUS status = filings_.Flush()) return status;
  return connection_->FileBytes(bytes);
}

LNSTATUS LNStorage::FileBytesBelow(std::int64_t limit, bool* below) {
  // The bound counts queued filings already; a reading of the pages would not.
  if (!connection_->FileBytesKnownBelow(limit)) {
    if (LNSTATUS status = filings_.Flush()) return status;
  }
  return connection_->FileBytesBelow(limit, below);
}

LNSTATUS LNStorage::ReadFolderEntries(std::int64_t folderId, std::vector<NOTEID>* ids) {
  // Brings queued filings into the table before the read starts; the query sees only rows.
  if (LNSTATUS status = filings_.Flush()) return status;
  ReadScope read(*connection_);
  if (read.status()) return read.status();
  // The folder's index holds each filing's seq (its rowid): read from it
  // alone and put in filing order here, cheaper than SQLite's sorter.
  LNStatement st(*connection_, kReadFolderEntries, "SELECT seq, note FROM filing WHERE folder=?1");
  if (st.status()) return st.status();
  st.BindInt64(1, folderId);
  // Pairs compare by seq first, and seq is unique, so sorting gives the order of filing. The index
  // yields notes ascending: note 70 with seq 3, then note 90 with seq 1, comes out as 90, 70.
  std::vector<std::pair<std::int64_t, NOTEID>> filings;
  for (bool row = false;;) {
    if (LNSTATUS status = st.Step(&row)) return status;
    if (!row) break;
    filings.emplace_back(st.ColumnInt64(0), static_cast<NOTEID>(st.ColumnInt64(1)));
  }
  // Filed in note order, as most folders are, they need no sort.
  if (!std::is_sorted(filings.begin(), filings.end())) std::sort(filings.begin(), filings.end());
  ids->clear();
  ids->reserve(filings.size());
  for (const auto& filing : filings) ids->push_back(filing.second);
  return LNNOERROR;
}

LNSTATUS LNStorage::ReadFolderNamesOfNote(NOTEID noteId, std::vector<std::string>* names) {
  ReadScope read(*connection_);
  if (read.status()) return read.status();
  // Tells a missing note, which is an error, from a note filed nowhere, which gives an empty list
  // and success.
  bool exists = false;
  if (LNSTATUS status = NoteExists(noteId, &exists)) return status;
  if (!exists) return LNERR_NOTE_NOT_FOUND;
  if (LNSTATUS status = filings_.Flush()) return status;
  // The names come in the order the folders were created, since the designs' ids grow with each
  // one made.
  LNStatement st(*connection_, kReadFolderNames,
                 "SELECT d.name FROM filing f JOIN design d ON d.id=f.folder WHERE f.note=?1 ORDER BY d.id");
  if (st.status()) return st.status();
  st.BindInt64(1, noteId);
  names->clear();
  for (bool row = false;;) {
    if (LNSTATUS status = st.Step(&row)) return status;
    if (!row) return LNNOERROR;
    names->emplace_back(st.ColumnBytes(0));
  }
}

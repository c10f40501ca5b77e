// What the public handles share: one body per database binding, note, view
// or folder and view entry. A database body owns its storage while open; its
// mutex serialises the operations of all handles on that body, whichever
// thread they run on. Note and view bodies keep their database body alive.
//
// Thread: a database body's storage, identity and title are guarded by its
// mutex (LNOpenDatabase holds it for one operation). A note, view or entry
// body's own fields are guarded by nothing: the handles sharing one are used
// by one thread at a time.
#pragma once

#include "platform/lcppn/lnattach.h"
#include "platform/lcppn/lnstorage.h"

#include <cstddef>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

struct LNDatabaseBody {
  explicit LNDatabaseBody(std::string filePath) : path(std::move(filePath)) {}
  ~LNDatabaseBody() {
    // Closed without a caller to tell (the last handle went): the status of
    // a Close asked for is returned by LNDatabase::Close.
    if (storage) storage->Close();
  }
  LNDatabaseBody(const LNDatabaseBody&) = delete;
  LNDatabaseBody& operator=(const LNDatabaseBody&) = delete;

  const std::string path;
  std::recursive_mutex mutex;
  // Guarded by mutex:
  std::unique_ptr<LNStorage> storage;         // set while open
  std::optional<LNFileIdentity> identity;     // of the file last opened
  std::string title;                          // read at Open
};

struct LNNoteBody {
  std::shared_ptr<LNDatabaseBody> db;
  LNNoteRecord record;  // id 0 until the first Save
  bool open = false;    // content loaded (always for a new note)
  // Shared with the copies made of this note until either side changes it:
  // a copy then costs no second copy of the bytes just read. Never null.
  std::shared_ptr<LNNoteContent> content = std::make_shared<LNNoteContent>();

  // The content to change, made this note's own first when shared.
  LNNoteContent& EditContent() {
    if (content.use_count() > 1) content = std::make_shared<LNNoteContent>(*content);
    return *content;
  }
};

struct LNViewFolderBody {
  std::shared_ptr<LNDatabaseBody> db;
  LNDesignRecord record;
  bool open = false;
  bool loaded = false;          // entries read (on first use after Open)
  std::vector<NOTEID> entries;
  std::size_t next = 0;         // index that NEXT moves to
};

struct LNVFEntryBody {
  std::shared_ptr<LNDatabaseBody> db;
  NOTEID id = 0;
};

// One operation on an open database: holds the body's lock for its lifetime.
class LNOpenDatabase {
 public:
  explicit LNOpenDatabase(const std::shared_ptr<LNDatabaseBody>& body) {
    if (!body) {
      status_ = LNERR_NULL_OBJECT;
      return;
    }
    lock_ = std::unique_lock(body->mutex);
    body_ = body.get();
    status_ = body->storage ? LNNOERROR : LNERR_NOT_OPEN;
  }
  LNSTATUS status() const { return status_; }
  LNStorage& storage() const { return *body_->storage; }
  LNDatabaseBody& body() const { return *body_; }

 private:
  std::unique_lock<std::recursive_mutex> lock_;
  LNDatabaseBody* body_ = nullptr;
  LNSTATUS status_ = LNNOERROR;
};

// The checks every operation makes first: an attached caller, a live handle.
inline LNSTATUS LNCheckHandle(const void* body) {
  if (LNSTATUS status = lnattach::CheckCaller()) return status;
  return body != nullptr ? LNNOERROR : LNERR_NULL_OBJECT;
}

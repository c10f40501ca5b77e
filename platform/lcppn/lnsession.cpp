/*
 * Keeps, per session object, a record of the process and thread attachments it made itself, so
 * that Term, TermThread and the destructor undo only those. The database calls go through
 * CheckTarget first and set `*db` to a new LNDatabaseBody only on success. GetDatabase merely
 * stores the path, while the creation calls have LNStorage::Create build the file through a `fill`
 * callback and keep the resulting storage in the body. Failure statuses leave through LNResult, so
 * a caller may see them thrown.
 */
#include "platform/lcppn/lnsession.h"

#include "platform/lcppn/lnattach.h"
#include "platform/lcppn/lnbody.h"
#include "platform/lcppn/lndbcopy.h"
#include "platform/lcppn/lnresult.h"

#include <unistd.h>

namespace {

LNSTATUS CheckTarget(const LNString& path, const LNString& server, const LNDatabase* db) {
  // Checked before the arguments: an unattached thread gets that status even when its arguments
  // are bad too.
  if (LNSTATUS status = lnattach::CheckCaller()) return status;
  // Only local files exist here: a server name cannot be served.
  return path.IsEmpty() || !server.IsEmpty() || db == nullptr ? LNERR_BAD_ARGUMENT : LNNOERROR;
}

}  // namespace

LNNotesSession::LNNotesSession() = default;

// Undoes what is still outstanding; Term and TermThread clear their flags, so nothing is undone
// twice.
LNNotesSession::~LNNotesSession() {
  // Only the attached thread itself can be detached: the flag is its own.
  if (threadAttached_ && attachedThread_ == std::this_thread::get_id()) lnattach::DetachThread();
  if (initialized_) lnattach::TermProcess();
}

LNSTATUS LNNotesSession::Init() {
  // A repeated Init must not reach InitProcess again, because this object calls TermProcess only
  // once for it.
  if (!initialized_) {
    lnattach::InitProcess();
    initialized_ = true;
  }
  return LNNOERROR;
}

bool LNNotesSession::IsInitialized() const {
  // Either flag will do, so a session that only ran InitThread also reports true while the process
  // is initialised.
  return (initialized_ || threadAttached_) && lnattach::ProcessInitialized();
}

LNSTATUS LNNotesSession::Term(LNINT /*flags*/) {
  if (!initialized_) return LNResult(LNERR_NOT_INITIALIZED);
  lnattach::TermProcess();
  initialized_ = false;
  return LNNOERROR;
}

LNSTATUS LNNotesSession::InitThread() {
  if (threadAttached_) return LNNOERROR;
  if (LNSTATUS status = lnattach::AttachThread()) return LNResult(status);
  threadAttached_ = true;
  attachedThread_ = std::this_thread::get_id();
  return LNNOERROR;
}

LNSTATUS LNNotesSession::TermThread() {
  if (!threadAttached_) return LNResult(LNERR_THREAD_NOT_ATTACHED);
  if (attachedThread_ == std::this_thread::get_id()) lnattach::DetachThread();
  threadAttached_ = false;
  return LNNOERROR;
}

LNSTATUS LNNotesSession::GetDatabase(const LNString& path, LNDatabase* db, const LNString& server) const {
  if (LNSTATUS status = CheckTarget(path, server, db)) return LNResult(status);
  *db = LNDatabase(std::make_shared<LNDatabaseBody>(path.str()));
  return LNNOERROR;
}

LNSTATUS LNNotesSession::CreateDatabase(const LNString& path, const LNString& title, LNDatabase* db) const {
  if (LNSTATUS status = CheckTarget(path, LNString(), db)) return LNResult(status);
  std::unique_ptr<LNStorage> storage;
  const auto fill = [&title](LNStorage& made) { return made.WriteTitle(title.str()); };
  if (LNSTATUS status = LNStorage::Create(path.str(), fill, &storage)) return LNResult(status);
  auto body = std::make_shared<LNDatabaseBody>(path.str());
  body->title = title.str();
  // Read before the move on the next line leaves `storage` empty.
  body->identity = storage->identity();
  body->storage = std::move(storage);
  *db = LNDatabase(std::move(body));
  return LNNOERROR;
}

LNSTATUS LNNotesSession::CreateDatabaseCopyOrReplica(const LNDatabase& source, const LNString& path,
                                                     const LNString& server, const LNCreateDatabaseOptions& options,
                                                     LNDatabase* db, bool /*copy*/) const {
  if (LNSTATUS status = CheckTarget(path, server, db)) return LNResult(status);
  if (!source.body_) return LNResult(LNERR_NULL_OBJECT);

  // Held until return, because `sourceStorage` may belong to the source's body and is read
  // throughout the copy.
  std::lock_guard sourceLock(source.body_->mutex);
  // A template that is not open is read through a connection of its own.
  std::unique_ptr<LNStorage> ownSource;
  LNStorage* sourceStorage = source.body_->storage.get();
  if (sourceStorage == nullptr) {
    if (LNSTATUS status = LNStorage::Open(source.body_->path, false, &ownSource)) return LNResult(status);
    sourceStorage = ownSource.get();
  }

  // Filled before the new file is linked into place: a database that is
  // there at all has its title, design and ACL.
  std::string title;
  const auto fill = [&](LNStorage& made) {
    const LNSTATUS status = LNCopyDatabase(*sourceStorage, made, options);
    // Read back from the new file, not taken from the source, so body->title matches what was
    // stored whatever `options` selected.
    return status ? status : made.ReadTitle(&title);
  };
  std::unique_ptr<LNStorage> target;
  if (LNSTATUS status = LNStorage::Create(path.str(), fill, &target)) return LNResult(status);
  auto body = std::make_shared<LNDatabaseBody>(path.str());
  body->title = std::move(title);
  body->identity = target->identity();
  body->storage = std::move(target);
  *db = LNDatabase(std::move(body));
  return LNNOERROR;
}

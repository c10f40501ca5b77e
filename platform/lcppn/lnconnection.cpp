#include "platform/lcppn/lnconnection.h"

#include "platform/lcppn/lnopencheck.h"
#include "platform/lcppn/lnrecovercheck.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace {

std::string DirectoryOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

LNConnection::LNConnection(LNFileIdentity identity, std::string path, bool readOnly)
    : identity_(identity), path_(std::move(path)), readOnly_(readOnly) {}

LNConnection::~LNConnection() {
  sql_.Close();
  writeback_.Stop();
}

LNSTATUS LNConnection::Attach(const std::string& path, LNFileIdentity identity, bool write,
                              std::unique_ptr<LNConnection>* out) {
  std::unique_ptr<LNConnection> connection(new LNConnection(identity, path, !write));
  if (LNSTATUS status = connection->sql_.Open(path, write)) return status;
  if (LNSTATUS status = connection->sql_.Configure()) return status;
  *out = std::move(connection);
  return LNNOERROR;
}

void LNConnection::MarkCreated() {
  created_ = true;
  written_ = true;
}

LNSTATUS LNConnection::OpenExisting(const std::string& path, bool recover, std::unique_ptr<LNConnection>* out) {
  using lnopencheck::StatusFromErrno;
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return StatusFromErrno(errno, LNERR_FILE_NOT_FOUND);
  if (!S_ISREG(st.st_mode) || st.st_size == 0) return LNERR_NOT_A_DATABASE;
  if (::access(path.c_str(), R_OK) != 0) return StatusFromErrno(errno, LNERR_FILE_NOT_FOUND);
  // Nothing is played back into a file before it is shown to be the journal's own.
  if (recover) {
    if (LNSTATUS status = lnrecovercheck::Check(path)) return status;
  }

  std::unique_ptr<LNConnection> connection(
      new LNConnection({st.st_dev, st.st_ino}, path, !recover));
  if (LNSTATUS status = connection->sql_.Open(path, recover)) return status;
  if (!recover) {
    if (LNSTATUS status = lnopencheck::CheckHeader(connection->sql_, path)) return status;
  }
  if (LNSTATUS status = connection->sql_.Configure()) return status;
  *out = std::move(connection);
  return LNNOERROR;
}

// The file was opened read-only; writing needs a connection that may write.
// Nothing is held at this point: statements are reset, no transaction is open.
LNSTATUS LNConnection::MakeWritable() {
  struct stat st {};
  if (::stat(path_.c_str(), &st) != 0)
    return lnopencheck::StatusFromErrno(errno, LNERR_FILE_NOT_FOUND);
  if (LNFileIdentity{st.st_dev, st.st_ino} != identity_) return LNERR_IO;  // replaced meanwhile
  LNSqlite writable;
  if (LNSTATUS status = writable.Open(path_, true)) return status;
  sql_ = std::move(writable);
  readOnly_ = false;
  return sql_.Configure();
}

LNSTATUS LNConnection::PrepareToWrite() {
  if (tx_.HoldsRead()) {
    if (LNSTATUS status = tx_.EndHeldRead()) return status;
  }
  if (readOnly_) {
    if (sql_.InTransaction()) return LNERR_BUSY;
    if (LNSTATUS status = MakeWritable()) return status;
  }
  written_ = true;
  return LNNOERROR;
}

LNSTATUS LNConnection::BeginWrite(bool oneStatement, const LNGrowth* growth) {
  size_.BeforeWrite(growth);
  if (LNSTATUS status = PrepareToWrite()) return status;
  return tx_.BeginWrite(oneStatement);
}

LNSTATUS LNConnection::BeginBatch() {
  if (LNSTATUS status = PrepareToWrite()) return status;
  return tx_.BeginBatch();
}

LNSTATUS LNConnection::SetBulkWrite(bool on, const LNBulkLimits& limits) {
  if (on == tx_.BulkWrite()) {
    tx_.SetWriteLimits(limits);
    return LNNOERROR;
  }
  if (on) {
    if (LNSTATUS status = PrepareToWrite()) return status;
    if (sql_.InTransaction()) return LNERR_BUSY;
    // Held from the first write to Close: no lock cycle and no journal check per transaction.
    if (LNSTATUS status = sql_.Exec("PRAGMA locking_mode=EXCLUSIVE")) return status;
    tx_.EnterBulkWrite(limits);
    if (created_) writeback_.Start(path_, identity_);
    return LNNOERROR;
  }
  const LNSTATUS status = tx_.LeaveBulkWrite();
  // Still exclusive, the file would stay locked to every other program.
  const LNSTATUS unlocked = sql_.Exec("PRAGMA locking_mode=NORMAL");
  return status ? status : unlocked;
}

LNSTATUS LNConnection::SyncToDisk() {
  sqlite3_file* file = sql_.MainFile();
  if (file == nullptr || file->pMethods->xSync(file, SQLITE_SYNC_FULL) != SQLITE_OK) return LNERR_IO;
  if (created_) {
    const int dir = ::open(DirectoryOf(path_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A folder we may write but not read cannot be opened: the file itself is synced.
    if (dir >= 0) {
      // EINVAL: the file system keeps no folder to sync.
      const bool synced = ::fsync(dir) == 0 || errno == EINVAL;
      ::close(dir);  // read-only: nothing to lose on close
      if (!synced) return LNERR_IO;
    }
  }
  return LNNOERROR;
}

LNSTATUS LNConnection::Close() {
  LNSTATUS status = tx_.Finish();
  if (written_) {
    // Leaving TRUNCATE mode makes SQLite delete the journal under a write
    // lock, so no empty journal stays beside the file. Another handle busy
    // writing keeps it; closing never waits for that.
    sql_.SetBusyTimeout(0);
    // Closing lets every lock go in any case.
    if (tx_.BulkWrite()) sql_.Exec("PRAGMA locking_mode=NORMAL");
    // Refused only while another handle writes: that writer's journal stays.
    sql_.Exec("PRAGMA journal_mode=DELETE");
    const LNSTATUS synced = SyncToDisk();
    status = status ? status : synced;
  }
  sql_.Close();
  writeback_.Stop();
  return status;
}

#include "platform/lcppn/lnconnection.h"

#include "platform/lcppn/lnfileheader.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <string>
#include <thread>

namespace {

constexpr int kBusyTimeoutMs = 10000;
// Every use of a connection is serialised by its database body's lock, so
// SQLite's own per-call connection mutex is only overhead.
constexpr int kCommonFlags = SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE;
constexpr int kWriteFlags = SQLITE_OPEN_READWRITE | kCommonFlags;
constexpr int kReadFlags = SQLITE_OPEN_READONLY | kCommonFlags;

constexpr const char* kControlSql[] = {
    "BEGIN", "BEGIN IMMEDIATE", "COMMIT", "ROLLBACK", "SAVEPOINT lnwrite", "RELEASE lnwrite", "ROLLBACK TO lnwrite",
    "PRAGMA page_count", "PRAGMA page_size", "PRAGMA data_version",
};

// Connection settings only: none of them writes to the file. TRUNCATE keeps
// the journal in the file's directory (never WAL: its pages would sit in a
// side file that stat on the database does not see).
constexpr const char* kSettings =
    "PRAGMA journal_mode=TRUNCATE;"
    "PRAGMA synchronous=OFF;"
    "PRAGMA cache_size=-16384;"
    "PRAGMA cell_size_check=ON;";

LNSTATUS StatusFromErrno(int error, LNSTATUS notFound) {
  switch (error) {
    case ENOENT:
    case ENOTDIR: return notFound;
    case EACCES:
    case EPERM:
    case EROFS: return LNERR_ACCESS_DENIED;
    default: return LNERR_IO;
  }
}

sqlite3_file* MainFile(sqlite3* db) {
  sqlite3_file* file = nullptr;
  if (sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK) return nullptr;
  return (file != nullptr && file->pMethods != nullptr) ? file : nullptr;
}

// A journal SQLite would roll back, or one a writer is filling: present,
// not empty, its header not zeroed.
bool HasPendingJournal(const std::string& path) {
  const int fd = ::open((path + "-journal").c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  unsigned char first = 0;
  const bool pending = ::read(fd, &first, 1) == 1 && first != 0;
  ::close(fd);
  return pending;
}

// Reads and checks the header through SQLite's own file handle (a second
// descriptor of ours would drop the process's POSIX locks on close).
LNSTATUS CheckHeader(sqlite3* db, const std::string& path) {
  sqlite3_file* file = MainFile(db);
  if (file == nullptr) return LNERR_IO;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kBusyTimeoutMs);
  int rc = SQLITE_OK;
  while ((rc = file->pMethods->xLock(file, SQLITE_LOCK_SHARED)) == SQLITE_BUSY &&
         std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  if (rc != SQLITE_OK) return LNConnection::MapError(rc);

  sqlite3_int64 size = 0;
  unsigned char header[lnfileheader::kSize] = {};
  rc = file->pMethods->xFileSize(file, &size);
  if (rc == SQLITE_OK && size > 0) {
    const int amount = static_cast<int>(std::min<sqlite3_int64>(size, lnfileheader::kSize));
    rc = file->pMethods->xRead(file, header, amount, 0);
  }
  file->pMethods->xUnlock(file, SQLITE_LOCK_NONE);
  if (rc != SQLITE_OK) return LNERR_IO;
  const bool journal = HasPendingJournal(path);
  const LNSTATUS status = lnfileheader::Check(header, size, journal);
  // A header torn by a writer that stopped mid-write: the journal is the cause.
  return status != LNNOERROR && journal ? LNERR_JOURNAL_PENDING : status;
}

std::string DirectoryOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

LNConnection::LNConnection(sqlite3* db, LNFileIdentity identity, std::string path, bool readOnly)
    : db_(db), identity_(identity), path_(std::move(path)), readOnly_(readOnly) {}

LNConnection::~LNConnection() {
  FinalizeAll();
  sqlite3_close(db_);
  StopWriteback();
}

// A second descriptor on the file would drop SQLite's POSIX locks when
// closed, so it is opened only for a file this connection made (no other
// connection has reason to lock it during the run) and closed after SQLite
// let go of the file.
void LNConnection::StartWriteback() {
  if (!created_ || writebackFd_ >= 0) return;
  const int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;
  struct stat st {};
  writebackFd_ = fd;
  // Another file under the name meanwhile: kept open, unused, until the close.
  writebackOff_ = ::fstat(fd, &st) != 0 || LNFileIdentity{st.st_dev, st.st_ino} != identity_;
}

void LNConnection::StopWriteback() {
  if (writebackFd_ >= 0) ::close(writebackFd_);
  writebackFd_ = -1;
}

// The committed pages go to the disk while the copy goes on, so closing
// waits only for the last of them.
void LNConnection::WriteBackCommitted() {
  if (writebackFd_ < 0 || writebackOff_) return;
#ifdef __linux__
  ::sync_file_range(writebackFd_, 0, 0, SYNC_FILE_RANGE_WRITE);
#endif
}

void LNConnection::FinalizeAll() {
  for (sqlite3_stmt*& stmt : statements_) {
    sqlite3_finalize(stmt);
    stmt = nullptr;
  }
  for (sqlite3_stmt*& stmt : controls_) {
    sqlite3_finalize(stmt);
    stmt = nullptr;
  }
}

LNSTATUS LNConnection::MapError(int sqliteCode) {
  // A read-only connection meeting a journal to roll back: never replayed.
  if (sqliteCode == SQLITE_READONLY_ROLLBACK) return LNERR_JOURNAL_PENDING;
  switch (sqliteCode & 0xFF) {
    case SQLITE_OK: return LNNOERROR;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_FORMAT: return LNERR_DATABASE_DAMAGED;
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return LNERR_BUSY;
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH: return LNERR_ACCESS_DENIED;
    case SQLITE_CONSTRAINT: return sqliteCode == SQLITE_CONSTRAINT_UNIQUE ? LNERR_NAME_EXISTS : LNERR_BAD_ARGUMENT;
    default: return LNERR_IO;
  }
}

LNSTATUS LNConnection::OpenExisting(const std::string& path, bool recover, std::unique_ptr<LNConnection>* out) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return StatusFromErrno(errno, LNERR_FILE_NOT_FOUND);
  if (!S_ISREG(st.st_mode) || st.st_size == 0) return LNERR_NOT_A_DATABASE;
  if (::access(path.c_str(), R_OK) != 0) return StatusFromErrno(errno, LNERR_FILE_NOT_FOUND);

  sqlite3* db = nullptr;
  const int rc = sqlite3_open_v2(path.c_str(), &db, recover ? kWriteFlags : kReadFlags, nullptr);
  std::unique_ptr<LNConnection> connection(new LNConnection(db, {st.st_dev, st.st_ino}, path, !recover));
  if (rc != SQLITE_OK) return MapError(rc);
  if (!recover) {
    if (LNSTATUS status = CheckHeader(db, path)) return status;
  }
  if (LNSTATUS status = connection->Configure()) return status;
  *out = std::move(connection);
  return LNNOERROR;
}

void LNRemoveCreatedDatabase(const std::string& path) {
  for (const char* suffix : {"", "-journal", "-wal", "-shm"}) ::unlink((path + suffix).c_str());
}

namespace {

// A free hidden name in the folder of `path`, claimed with O_EXCL; empty with `status` set
// when the folder cannot take a file.
std::string ClaimBuildingName(const std::string& path, LNSTATUS* status) {
  static std::atomic<unsigned> counter{0};
  const std::string::size_type slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string name = folder + ".vq-" + std::to_string(::getpid()) + '-' +
                             std::to_string(counter.fetch_add(1)) + ".building";
    const int fd = ::open(name.c_str(), O_CREAT | O_EXCL | O_RDWR | O_CLOEXEC, 0644);
    if (fd >= 0) {
      ::close(fd);
      return name;
    }
    if (errno != EEXIST) {
      *status = StatusFromErrno(errno, LNERR_DIRECTORY_NOT_FOUND);
      return {};
    }
  }
  *status = LNERR_IO;
  return {};
}

// The file systems that cannot link a second name to a file.
bool LinkUnsupported(int error) {
  return error == EPERM || error == ENOSYS || error == EOPNOTSUPP || error == EMLINK;
}

}  // namespace

LNSTATUS LNConnection::CreateNew(const std::string& path, const char* schemaSql,
                                 std::unique_ptr<LNConnection>* out) {
  // The database is made whole under a hidden name and linked to `path` (which claims the name
  // as O_EXCL would): a process killed at any moment leaves no file or a whole database there.
  LNSTATUS status = LNNOERROR;
  const std::string building = ClaimBuildingName(path, &status);
  if (building.empty()) return status;
  std::unique_ptr<LNConnection> made;
  status = CreateInPlace(building, schemaSql, true, &made);
  made.reset();
  if (status != LNNOERROR) return status;  // CreateInPlace removed what it made
  int linkError = ::link(building.c_str(), path.c_str()) == 0 ? 0 : errno;
  LNRemoveCreatedDatabase(building);
  if (linkError != 0 && LinkUnsupported(linkError)) return CreateInPlace(path, schemaSql, false, out);
  if (linkError == EEXIST) return LNERR_FILE_EXISTS;
  if (linkError != 0) return StatusFromErrno(linkError, LNERR_DIRECTORY_NOT_FOUND);

  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return LNERR_IO;
  return OpenCreated(path, st, nullptr, out);
}

LNSTATUS LNConnection::CreateInPlace(const std::string& path, const char* schemaSql, bool claimed,
                                     std::unique_ptr<LNConnection>* out) {
  const int fd = ::open(path.c_str(), O_CREAT | O_RDWR | O_CLOEXEC | (claimed ? 0 : O_EXCL), 0644);
  if (fd < 0) {
    if (errno == EEXIST || errno == EISDIR) return LNERR_FILE_EXISTS;
    return StatusFromErrno(errno, LNERR_DIRECTORY_NOT_FOUND);
  }
  struct stat st {};
  const bool statOk = ::fstat(fd, &st) == 0;
  ::close(fd);
  if (!statOk) {
    LNRemoveCreatedDatabase(path);
    return LNERR_IO;
  }
  return OpenCreated(path, st, schemaSql, out);
}

LNSTATUS LNConnection::OpenCreated(const std::string& path, const struct stat& st,
                                   const char* schemaSql, std::unique_ptr<LNConnection>* out) {
  sqlite3* db = nullptr;
  const int rc = sqlite3_open_v2(path.c_str(), &db, kWriteFlags, nullptr);
  std::unique_ptr<LNConnection> connection(new LNConnection(db, {st.st_dev, st.st_ino}, path, false));
  LNSTATUS status = MapError(rc);
  if (status == LNNOERROR) status = connection->Configure();
  if (status == LNNOERROR && schemaSql != nullptr) {
    status = connection->Exec("BEGIN IMMEDIATE");
    status = status ? status : connection->Exec(schemaSql);
    status = status ? status : connection->Exec("COMMIT");
  }
  if (status != LNNOERROR) {
    connection.reset();
    LNRemoveCreatedDatabase(path);
    return status;
  }
  connection->created_ = true;
  connection->written_ = true;
  *out = std::move(connection);
  return LNNOERROR;
}

LNSTATUS LNConnection::Configure() {
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);
  sqlite3_db_config(db_, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
  sqlite3_db_config(db_, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
  return Exec(kSettings);
}

// The file was opened read-only; writing needs a connection that may write.
// Nothing is held at this point: statements are reset, no transaction is open.
LNSTATUS LNConnection::MakeWritable() {
  struct stat st {};
  if (::stat(path_.c_str(), &st) != 0) return StatusFromErrno(errno, LNERR_FILE_NOT_FOUND);
  if (LNFileIdentity{st.st_dev, st.st_ino} != identity_) return LNERR_IO;  // replaced meanwhile
  sqlite3* db = nullptr;
  const int rc = sqlite3_open_v2(path_.c_str(), &db, kWriteFlags, nullptr);
  if (rc != SQLITE_OK) {
    sqlite3_close(db);
    return MapError(rc);
  }
  FinalizeAll();
  sqlite3_close(db_);
  db_ = db;
  readOnly_ = false;
  return Configure();
}

LNSTATUS LNConnection::Exec(const char* sql) { return MapError(sqlite3_exec(db_, sql, nullptr, nullptr, nullptr)); }

LNSTATUS LNConnection::PrepareControl(Control control, sqlite3_stmt** out) {
  sqlite3_stmt*& stmt = controls_[control];
  if (stmt == nullptr) {
    const int rc = sqlite3_prepare_v3(db_, kControlSql[control], -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
    if (rc != SQLITE_OK) {
      stmt = nullptr;
      return MapError(rc);
    }
  }
  *out = stmt;
  return LNNOERROR;
}

LNSTATUS LNConnection::Run(Control control) {
  sqlite3_stmt* stmt = nullptr;
  if (LNSTATUS status = PrepareControl(control, &stmt)) return status;
  const std::uint64_t serial = transactionSerial_;
  if (control == kBegin || control == kBeginImmediate || control == kCommit || control == kRollback) {
    ++transactionSerial_;
  }
  const int rc = sqlite3_step(stmt);
  sqlite3_reset(stmt);
  if (rc != SQLITE_DONE) return MapError(rc);
  if (control == kCommit) lastCommitted_ = serial;
  return LNNOERROR;
}

LNSTATUS LNConnection::Prepare(int slot, const char* sql, sqlite3_stmt** stmt) {
  const auto index = static_cast<std::size_t>(slot);
  if (index >= statements_.size()) statements_.resize(index + 1, nullptr);
  if (statements_[index] == nullptr) {
    const int rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &statements_[index], nullptr);
    if (rc != SQLITE_OK) {
      statements_[index] = nullptr;
      // Our statements are valid SQL: failing to prepare means the schema is damaged.
      return (rc & 0xFF) == SQLITE_ERROR ? LNERR_DATABASE_DAMAGED : MapError(rc);
    }
  }
  *stmt = statements_[index];
  return LNNOERROR;
}

bool LNConnection::InTransaction() const { return sqlite3_get_autocommit(db_) == 0; }

LNSTATUS LNConnection::BeginRead(bool* began) {
  *began = false;
  if (InTransaction()) {
    if (!heldRead_) return LNNOERROR;
    const bool due = ++readsInSnapshot_ >= readLimits_.notes ||
                     std::chrono::steady_clock::now() - heldSince_ >= readLimits_.interval;
    if (!due) return LNNOERROR;
    // Renewed: writers of the file get their turn between two snapshots.
    if (LNSTATUS status = EndHeldRead()) return status;
  }
  if (LNSTATUS status = Run(kBegin)) return status;
  if (bulkRead_) {
    heldRead_ = true;
    readsInSnapshot_ = 0;
    heldSince_ = std::chrono::steady_clock::now();
    return LNNOERROR;
  }
  *began = true;
  return LNNOERROR;
}

void LNConnection::EndRead(bool began) {
  if (began) Run(kCommit);
}

LNSTATUS LNConnection::EndHeldRead() {
  heldRead_ = false;
  return InTransaction() ? Run(kCommit) : LNNOERROR;
}

LNSTATUS LNConnection::PrepareToWrite() {
  if (heldRead_) {
    if (LNSTATUS status = EndHeldRead()) return status;
  }
  if (readOnly_) {
    if (InTransaction()) return LNERR_BUSY;
    if (LNSTATUS status = MakeWritable()) return status;
  }
  written_ = true;
  return LNNOERROR;
}

LNSTATUS LNConnection::BeginWrite(bool oneStatement, const LNGrowth* growth) {
  savepoint_ = false;
  if (growth == nullptr || pageSize_ <= 0) {
    measuredBytes_ = -1;
  } else {
    // Per b-tree insert: a page split at every level up to a new root adds at
    // most 2 pages a level, and no b-tree of ours gets near kMaxDepth levels.
    constexpr std::int64_t kMaxDepth = 20;
    const std::int64_t usable = pageSize_ - 4;
    const std::int64_t overflow = (growth->rowBytes + usable - 1) / usable + growth->inserts;
    const std::int64_t pages = overflow + growth->inserts * (2 * kMaxDepth + 1);
    // With auto-vacuum on, a pointer-map page per usable / 5 new pages.
    growthBound_ += (pages + pages / (usable / 5) + 1) * pageSize_;
  }
  if (LNSTATUS status = PrepareToWrite()) return status;
  if (!HoldsWrites()) return Run(kBeginImmediate);
  if (!InTransaction()) {
    if (LNSTATUS status = Run(kBeginImmediate)) return status;
    pendingNotes_ = 0;
    heldSince_ = std::chrono::steady_clock::now();
  }
  if (oneStatement) return LNNOERROR;
  savepoint_ = true;
  return Run(kSavepoint);
}

LNSTATUS LNConnection::EndWrite(bool commit) {
  if (!HoldsWrites()) {
    if (!commit) return Run(kRollback);
    if (LNSTATUS status = Run(kCommit)) {
      Run(kRollback);
      return status;
    }
    return LNNOERROR;
  }
  if (!InTransaction()) {
    // SQLite gave the whole transaction up (an I/O error, a full disk).
    ++generation_;
    return commit ? LNERR_IO : LNNOERROR;
  }
  if (!savepoint_) return LNNOERROR;  // one statement: it stands whole or undid itself
  savepoint_ = false;
  LNSTATUS status = commit ? Run(kRelease) : LNNOERROR;
  if (!commit || status != LNNOERROR) {
    Run(kRollbackTo);
    Run(kRelease);
  }
  return status;
}

LNSTATUS LNConnection::BeginBatch() {
  if (LNSTATUS status = PrepareToWrite()) return status;
  if (!InTransaction()) {
    if (LNSTATUS status = Run(kBeginImmediate)) return status;
    pendingNotes_ = 0;
    heldSince_ = std::chrono::steady_clock::now();
  }
  ++batchDepth_;
  return LNNOERROR;
}

LNSTATUS LNConnection::CommitBatch() {
  if (batchDepth_ == 0) return LNERR_BAD_ARGUMENT;
  if (--batchDepth_ > 0) return LNNOERROR;
  return CommitHeld();
}

LNSTATUS LNConnection::RollbackBatch() {
  if (batchDepth_ == 0) return LNERR_BAD_ARGUMENT;
  batchDepth_ = 0;
  ++generation_;
  return InTransaction() ? Run(kRollback) : LNNOERROR;
}

LNSTATUS LNConnection::CommitHeld() {
  pendingNotes_ = 0;
  if (!InTransaction()) return LNNOERROR;
  if (LNSTATUS status = Run(kCommit)) {
    Run(kRollback);
    ++generation_;
    return status;
  }
  if (bulkWrite_) WriteBackCommitted();
  return LNNOERROR;
}

LNSTATUS LNConnection::SetBulkRead(bool on, const LNBulkLimits& limits) {
  readLimits_ = limits;
  bulkRead_ = on;
  return !on && heldRead_ ? EndHeldRead() : LNNOERROR;
}

LNSTATUS LNConnection::SetBulkWrite(bool on, const LNBulkLimits& limits) {
  if (on == bulkWrite_) {
    writeLimits_ = limits;
    return LNNOERROR;
  }
  if (on) {
    if (LNSTATUS status = PrepareToWrite()) return status;
    if (InTransaction()) return LNERR_BUSY;
    // Held from the first write to Close: no lock cycle and no journal check per transaction.
    if (LNSTATUS status = Exec("PRAGMA locking_mode=EXCLUSIVE")) return status;
    writeLimits_ = limits;
    bulkWrite_ = true;
    StartWriteback();
    return LNNOERROR;
  }
  const LNSTATUS status = batchDepth_ == 0 ? CommitHeld() : LNNOERROR;
  bulkWrite_ = false;
  Exec("PRAGMA locking_mode=NORMAL");
  return status;
}

LNSTATUS LNConnection::BeforeNewNote() {
  if (!bulkWrite_ || batchDepth_ > 0 || !InTransaction()) return LNNOERROR;
  const bool due = pendingNotes_ >= writeLimits_.notes ||
                   std::chrono::steady_clock::now() - heldSince_ >= writeLimits_.interval;
  return due ? CommitHeld() : LNNOERROR;
}

LNSTATUS LNConnection::CommitPoint() {
  if (heldRead_) {
    if (LNSTATUS status = EndHeldRead()) return status;
  }
  return bulkWrite_ && batchDepth_ == 0 ? CommitHeld() : LNNOERROR;
}

LNSTATUS LNConnection::RunValue(Control control, std::int64_t* value) {
  sqlite3_stmt* stmt = nullptr;
  if (LNSTATUS status = PrepareControl(control, &stmt)) return status;
  const int rc = sqlite3_step(stmt);
  if (rc == SQLITE_ROW) *value = sqlite3_column_int64(stmt, 0);
  sqlite3_reset(stmt);
  return rc == SQLITE_ROW ? LNNOERROR : MapError(rc == SQLITE_DONE ? SQLITE_ERROR : rc);
}

LNSTATUS LNConnection::FileBytes(std::int64_t* bytes) {
  // Inside a write transaction the page count includes the pages not yet
  // committed; once committed the file has exactly that many pages.
  std::int64_t pages = 0;
  if (pageSize_ == 0) {
    if (LNSTATUS status = RunValue(kPageSize, &pageSize_)) return status;
  }
  if (LNSTATUS status = RunValue(kPageCount, &pages)) return status;
  *bytes = pages * pageSize_;
  measuredBytes_ = *bytes;
  growthBound_ = 0;
  return LNNOERROR;
}

LNSTATUS LNConnection::FileBytesBelow(std::int64_t limit, bool* below) {
  // Only this connection writes while it holds the file in bulk mode.
  if (bulkWrite_ && measuredBytes_ >= 0 && measuredBytes_ + growthBound_ < limit) {
    *below = true;
    return LNNOERROR;
  }
  std::int64_t bytes = 0;
  if (LNSTATUS status = FileBytes(&bytes)) return status;
  *below = bytes < limit;
  return LNNOERROR;
}

LNSTATUS LNConnection::DataVersion(std::int64_t* version) { return RunValue(kDataVersion, version); }

LNSTATUS LNConnection::SyncToDisk() {
  sqlite3_file* file = MainFile(db_);
  if (file == nullptr || file->pMethods->xSync(file, SQLITE_SYNC_FULL) != SQLITE_OK) return LNERR_IO;
  if (created_) {
    const int dir = ::open(DirectoryOf(path_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
      ::fsync(dir);
      ::close(dir);
    }
  }
  return LNNOERROR;
}

LNSTATUS LNConnection::Close() {
  LNSTATUS status = heldRead_ ? EndHeldRead() : LNNOERROR;
  if (HoldsWrites()) {
    batchDepth_ = 0;
    const LNSTATUS committed = CommitHeld();
    status = status ? status : committed;
  }
  if (written_) {
    // Leaving TRUNCATE mode makes SQLite delete the journal under a write
    // lock, so no empty journal stays beside the file. Another handle busy
    // writing keeps it; closing never waits for that.
    sqlite3_busy_timeout(db_, 0);
    if (bulkWrite_) Exec("PRAGMA locking_mode=NORMAL");
    Exec("PRAGMA journal_mode=DELETE");
    const LNSTATUS synced = SyncToDisk();
    status = status ? status : synced;
  }
  FinalizeAll();
  sqlite3_close(db_);
  db_ = nullptr;
  StopWriteback();
  return status;
}

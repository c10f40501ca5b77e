#include "platform/lcppn/lnconnection.h"

#include "platform/lcppn/lnfileheader.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <thread>

namespace {

constexpr int kBusyTimeoutMs = 10000;
constexpr int kOpenFlags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX | SQLITE_OPEN_EXRESCODE;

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

bool HasHotJournal(const std::string& path) {
  struct stat st {};
  return ::stat((path + "-journal").c_str(), &st) == 0 && st.st_size > 0;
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
  return lnfileheader::Check(header, size, HasHotJournal(path));
}

std::string DirectoryOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

LNConnection::LNConnection(sqlite3* db, LNFileIdentity identity, std::string path)
    : db_(db), identity_(identity), path_(std::move(path)) {}

LNConnection::~LNConnection() {
  for (sqlite3_stmt* stmt : statements_) sqlite3_finalize(stmt);
  sqlite3_close(db_);
}

LNSTATUS LNConnection::MapError(int sqliteCode) {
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

LNSTATUS LNConnection::OpenExisting(const std::string& path, std::unique_ptr<LNConnection>* out) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return StatusFromErrno(errno, LNERR_FILE_NOT_FOUND);
  if (!S_ISREG(st.st_mode) || st.st_size == 0) return LNERR_NOT_A_DATABASE;
  if (::access(path.c_str(), R_OK) != 0) return StatusFromErrno(errno, LNERR_FILE_NOT_FOUND);

  sqlite3* db = nullptr;
  const int rc = sqlite3_open_v2(path.c_str(), &db, kOpenFlags, nullptr);
  std::unique_ptr<LNConnection> connection(new LNConnection(db, {st.st_dev, st.st_ino}, path));
  if (rc != SQLITE_OK) return MapError(rc);
  if (LNSTATUS status = CheckHeader(db, path)) return status;
  if (LNSTATUS status = connection->Configure()) return status;
  *out = std::move(connection);
  return LNNOERROR;
}

LNSTATUS LNConnection::CreateNew(const std::string& path, const char* schemaSql,
                                 std::unique_ptr<LNConnection>* out) {
  const int fd = ::open(path.c_str(), O_CREAT | O_EXCL | O_RDWR | O_CLOEXEC, 0644);
  if (fd < 0) {
    if (errno == EEXIST || errno == EISDIR) return LNERR_FILE_EXISTS;
    return StatusFromErrno(errno, LNERR_DIRECTORY_NOT_FOUND);
  }
  struct stat st {};
  const bool statOk = ::fstat(fd, &st) == 0;
  ::close(fd);

  sqlite3* db = nullptr;
  const int rc = sqlite3_open_v2(path.c_str(), &db, kOpenFlags, nullptr);
  std::unique_ptr<LNConnection> connection(new LNConnection(db, {st.st_dev, st.st_ino}, path));
  LNSTATUS status = statOk ? MapError(rc) : LNERR_IO;
  if (status == LNNOERROR) status = connection->Configure();
  if (status == LNNOERROR) status = connection->Exec("BEGIN IMMEDIATE");
  if (status == LNNOERROR) {
    status = connection->Exec(schemaSql);
    status = status ? status : connection->Exec("COMMIT");
  }
  if (status != LNNOERROR) {
    connection.reset();
    ::unlink(path.c_str());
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

LNSTATUS LNConnection::Exec(const char* sql) { return MapError(sqlite3_exec(db_, sql, nullptr, nullptr, nullptr)); }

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

LNSTATUS LNConnection::BeginRead(bool* began) {
  *began = false;
  if (sqlite3_get_autocommit(db_) == 0) return LNNOERROR;
  if (LNSTATUS status = Exec("BEGIN")) return status;
  *began = true;
  return LNNOERROR;
}

void LNConnection::EndRead(bool began) {
  if (began) Exec("COMMIT");
}

LNSTATUS LNConnection::BeginWrite() {
  written_ = true;
  if (batchDepth_ > 0) return LNNOERROR;
  return Exec("BEGIN IMMEDIATE");
}

LNSTATUS LNConnection::EndWrite(bool commit) {
  if (batchDepth_ > 0) return LNNOERROR;
  if (commit) {
    if (LNSTATUS status = Exec("COMMIT")) {
      Exec("ROLLBACK");
      return status;
    }
    return LNNOERROR;
  }
  Exec("ROLLBACK");
  return LNNOERROR;
}

LNSTATUS LNConnection::BeginBatch() {
  if (batchDepth_ == 0) {
    if (LNSTATUS status = Exec("BEGIN IMMEDIATE")) return status;
  }
  ++batchDepth_;
  written_ = true;
  return LNNOERROR;
}

LNSTATUS LNConnection::CommitBatch() {
  if (batchDepth_ == 0) return LNERR_BAD_ARGUMENT;
  if (--batchDepth_ > 0) return LNNOERROR;
  if (LNSTATUS status = Exec("COMMIT")) {
    Exec("ROLLBACK");
    return status;
  }
  return LNNOERROR;
}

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
  LNSTATUS status = LNNOERROR;
  if (batchDepth_ > 0) {
    batchDepth_ = 1;
    status = CommitBatch();
  }
  if (written_) {
    // Leaving TRUNCATE mode makes SQLite delete the journal under a write
    // lock, so no empty journal stays beside the file. Another handle busy
    // writing keeps it; closing never waits for that.
    sqlite3_busy_timeout(db_, 0);
    Exec("PRAGMA journal_mode=DELETE");
    const LNSTATUS synced = SyncToDisk();
    status = status ? status : synced;
  }
  for (sqlite3_stmt*& stmt : statements_) {
    sqlite3_finalize(stmt);
    stmt = nullptr;
  }
  sqlite3_close(db_);
  db_ = nullptr;
  return status;
}

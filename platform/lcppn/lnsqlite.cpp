#include "platform/lcppn/lnsqlite.h"

#include <sqlite3.h>

#include <iterator>
#include <utility>

namespace {

// Every use of a connection is serialised by its database body's lock, so
// SQLite's own per-call connection mutex is only overhead.
constexpr int kCommonFlags = SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE;
constexpr int kWriteFlags = SQLITE_OPEN_READWRITE | kCommonFlags;
constexpr int kReadFlags = SQLITE_OPEN_READONLY | kCommonFlags;

constexpr const char* kControlSql[] = {
    "BEGIN",
    "BEGIN IMMEDIATE",
    "COMMIT",
    "ROLLBACK",
    "SAVEPOINT lnwrite",
    "RELEASE lnwrite",
    "ROLLBACK TO lnwrite",
    "PRAGMA page_count",
    "PRAGMA page_size",
    "PRAGMA data_version",
    // Rewrites the application id as it is: page 1 goes into the journal of every write
    // transaction, and with it what ties the journal to its file (lnrecovercheck).
    "PRAGMA application_id=1447973702",
};

static_assert(std::size(kControlSql) == LNSqlite::kControls);

// Connection settings only: none of them writes to the file. TRUNCATE keeps
// the journal in the file's directory (never WAL: its pages would sit in a
// side file that stat on the database does not see).
constexpr const char* kSettings =
    "PRAGMA journal_mode=TRUNCATE;"
    "PRAGMA synchronous=OFF;"
    "PRAGMA cache_size=-16384;"
    "PRAGMA cell_size_check=ON;";

}  // namespace

LNSqlite& LNSqlite::operator=(LNSqlite&& other) noexcept {
  if (this != &other) {
    Close();
    db_ = std::exchange(other.db_, nullptr);
    statements_ = std::move(other.statements_);
    other.statements_.clear();
    controls_ = std::exchange(other.controls_, {});
  }
  return *this;
}

LNSTATUS LNSqlite::MapError(int sqliteCode) {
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
    case SQLITE_CONSTRAINT:
      return sqliteCode == SQLITE_CONSTRAINT_UNIQUE ? LNERR_NAME_EXISTS : LNERR_BAD_ARGUMENT;
    default: return LNERR_IO;
  }
}

LNSTATUS LNSqlite::Open(const std::string& path, bool write) {
  // Nothing here reads SQLite's memory statistics, and keeping them takes a
  // global lock on every allocation. Only possible before SQLite starts up.
  // Refused once SQLite has started (another user of it in the process):
  // the statistics then stay on, which costs time and nothing else.
  static const bool statisticsOff = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) == SQLITE_OK;
  (void)statisticsOff;
  Close();
  return MapError(sqlite3_open_v2(path.c_str(), &db_, write ? kWriteFlags : kReadFlags, nullptr));
}

LNSTATUS LNSqlite::Configure() {
  for (const int rc : {sqlite3_extended_result_codes(db_, 1), sqlite3_busy_timeout(db_, kLNBusyTimeoutMs),
                       sqlite3_db_config(db_, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr),
                       sqlite3_db_config(db_, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr)}) {
    if (rc != SQLITE_OK) return MapError(rc);
  }
  return Exec(kSettings);
}

// Finalising answers the last step's failure again, reported when it ran.
void LNSqlite::FinalizeAll() {
  for (sqlite3_stmt*& stmt : statements_) {
    sqlite3_finalize(stmt);
    stmt = nullptr;
  }
  for (sqlite3_stmt*& stmt : controls_) {
    sqlite3_finalize(stmt);
    stmt = nullptr;
  }
}

void LNSqlite::Close() {
  FinalizeAll();
  // Refused only while statements are unfinalised, and all are finalised above.
  if (db_ != nullptr) sqlite3_close(db_);
  db_ = nullptr;
}

LNSTATUS LNSqlite::Exec(const char* sql) {
  return MapError(sqlite3_exec(db_, sql, nullptr, nullptr, nullptr));
}

LNSTATUS LNSqlite::PrepareControl(Control control, sqlite3_stmt** out) {
  sqlite3_stmt*& stmt = controls_[control];
  if (stmt == nullptr) {
    const int rc = sqlite3_prepare_v3(db_, kControlSql[control], -1, SQLITE_PREPARE_PERSISTENT,
                                      &stmt, nullptr);
    if (rc != SQLITE_OK) {
      stmt = nullptr;
      return MapError(rc);
    }
  }
  *out = stmt;
  return LNNOERROR;
}

LNSTATUS LNSqlite::Step(Control control) {
  sqlite3_stmt* stmt = nullptr;
  if (LNSTATUS status = PrepareControl(control, &stmt)) return status;
  const int rc = sqlite3_step(stmt);
  sqlite3_reset(stmt);  // answers rc again
  return rc == SQLITE_DONE ? LNNOERROR : MapError(rc);
}

LNSTATUS LNSqlite::Value(Control control, std::int64_t* value) {
  sqlite3_stmt* stmt = nullptr;
  if (LNSTATUS status = PrepareControl(control, &stmt)) return status;
  const int rc = sqlite3_step(stmt);
  if (rc == SQLITE_ROW) *value = sqlite3_column_int64(stmt, 0);
  sqlite3_reset(stmt);  // answers rc again
  return rc == SQLITE_ROW ? LNNOERROR : MapError(rc == SQLITE_DONE ? SQLITE_ERROR : rc);
}

LNSTATUS LNSqlite::Prepare(int slot, const char* sql, sqlite3_stmt** stmt) {
  const auto index = static_cast<std::size_t>(slot);
  if (index >= statements_.size()) statements_.resize(index + 1, nullptr);
  if (statements_[index] == nullptr) {
    const int rc =
        sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &statements_[index], nullptr);
    if (rc != SQLITE_OK) {
      statements_[index] = nullptr;
      // Our statements are valid SQL: failing to prepare means the schema is damaged.
      return (rc & 0xFF) == SQLITE_ERROR ? LNERR_DATABASE_DAMAGED : MapError(rc);
    }
  }
  *stmt = statements_[index];
  return LNNOERROR;
}

bool LNSqlite::InTransaction() const { return sqlite3_get_autocommit(db_) == 0; }

// Fails only on a closed handle, where there is nothing left to wait for.
void LNSqlite::SetBusyTimeout(int milliseconds) { sqlite3_busy_timeout(db_, milliseconds); }

sqlite3_file* LNSqlite::MainFile() const {
  sqlite3_file* file = nullptr;
  if (sqlite3_file_control(db_, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK)
    return nullptr;
  return (file != nullptr && file->pMethods != nullptr) ? file : nullptr;
}

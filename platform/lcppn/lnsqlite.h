// LNSqlite: one SQLite connection handle with its cache of prepared statements
// (ours by slot, and the control statements of transactions and size readings).
// Owns the handle: finalises every statement and closes it on Close or
// destruction. Knows nothing of transactions; maps SQLite's codes to ours.
//
// Thread: one thread at a time, the one holding the lock of the database that
// owns the connection (REQUIRES(LNDatabaseBody::mutex)); SQLite's own
// per-call mutex is off for that reason.
#pragma once

#include "platform/lcppn/lnglobal.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_file;
struct sqlite3_stmt;

class LNSqlite {
 public:
  enum Control : int {
    kBegin,
    kBeginImmediate,
    kCommit,
    kRollback,
    kSavepoint,
    kRelease,
    kRollbackTo,
    kPageCount,
    kPageSize,
    kDataVersion,
    kJournalHeaderPage,
    kControls
  };

  LNSqlite() = default;
  ~LNSqlite() { Close(); }
  LNSqlite(const LNSqlite&) = delete;
  LNSqlite& operator=(const LNSqlite&) = delete;
  // Takes `other`'s handle and statements; closes its own first.
  LNSqlite& operator=(LNSqlite&& other) noexcept;

  static LNSTATUS MapError(int sqliteCode);

  // Opens `path` for writing or read-only. The handle SQLite gives even on
  // failure is kept, to be closed with this object.
  LNSTATUS Open(const std::string& path, bool write);
  // Connection settings; none of them writes to the file.
  LNSTATUS Configure();
  void Close();

  LNSTATUS Exec(const char* sql);
  // The statement of `slot`, prepared on first use.
  LNSTATUS Prepare(int slot, const char* sql, sqlite3_stmt** stmt);
  // Runs a control statement that returns no row.
  LNSTATUS Step(Control control);
  // Reads the one value a control statement returns.
  LNSTATUS Value(Control control, std::int64_t* value);

  bool InTransaction() const;
  void SetBusyTimeout(int milliseconds);
  // SQLite's own handle on the main file; null when it has none open.
  sqlite3_file* MainFile() const;

 private:
  LNSTATUS PrepareControl(Control control, sqlite3_stmt** stmt);
  void FinalizeAll();

  sqlite3* db_ = nullptr;
  std::vector<sqlite3_stmt*> statements_;
  std::array<sqlite3_stmt*, kControls> controls_{};
};

// How long a connection waits for another one's lock.
constexpr int kLNBusyTimeoutMs = 10000;

// LNConnection: one SQLite connection on one database file of ours, with its
// cache of prepared statements and its write transactions.
//
// Opening checks the file header itself (under a shared lock, through
// SQLite's own file handle) before SQLite parses anything, and writes
// nothing. Writes use a rollback journal with synchronous=OFF: a commit puts
// the pages into the database file (visible to stat) without an fsync; Close
// syncs what this connection wrote. Creation never replaces a file.
#pragma once

#include "platform/lcppn/lnglobal.h"

#include <sys/types.h>

#include <memory>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

// Identifies a file independently of the path that reached it.
struct LNFileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  friend bool operator==(const LNFileIdentity&, const LNFileIdentity&) = default;
};

class LNConnection {
 public:
  ~LNConnection();
  LNConnection(const LNConnection&) = delete;
  LNConnection& operator=(const LNConnection&) = delete;

  static LNSTATUS OpenExisting(const std::string& path, std::unique_ptr<LNConnection>* out);
  // Creates the file exclusively and runs `schemaSql` in one transaction; on
  // failure the new file is removed again.
  static LNSTATUS CreateNew(const std::string& path, const char* schemaSql, std::unique_ptr<LNConnection>* out);

  static LNSTATUS MapError(int sqliteCode);

  // The statement of `slot`, prepared on first use.
  LNSTATUS Prepare(int slot, const char* sql, sqlite3_stmt** stmt);

  // A read transaction grouping several statements; inside a transaction
  // already open nothing is begun (`began` false) and EndRead does nothing.
  LNSTATUS BeginRead(bool* began);
  void EndRead(bool began);
  // A write transaction of its own, or a part of the open batch.
  LNSTATUS BeginWrite();
  LNSTATUS EndWrite(bool commit);
  LNSTATUS BeginBatch();
  LNSTATUS CommitBatch();

  // Commits an open batch, makes this connection's writes durable, closes.
  LNSTATUS Close();

  const LNFileIdentity& identity() const { return identity_; }

 private:
  LNConnection(sqlite3* db, LNFileIdentity identity, std::string path);
  LNSTATUS Exec(const char* sql);
  LNSTATUS Configure();
  LNSTATUS SyncToDisk();

  sqlite3* db_;
  LNFileIdentity identity_;
  std::string path_;
  std::vector<sqlite3_stmt*> statements_;
  int batchDepth_ = 0;
  bool written_ = false;
  bool created_ = false;
};

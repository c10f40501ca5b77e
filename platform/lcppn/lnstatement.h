// LNStatement: one use of a prepared statement cached by its connection.
// The scope resets the statement and clears its bindings when it ends, so a
// cached statement never holds a read lock between calls.
//
// Thread: the thread using the connection (REQUIRES(LNDatabaseBody::mutex)),
// within one operation.
#pragma once

#include "platform/lcppn/lnglobal.h"

#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3_stmt;
class LNConnection;

class LNStatement {
 public:
  LNStatement(LNConnection& connection, int slot, const char* sql);
  ~LNStatement();
  LNStatement(const LNStatement&) = delete;
  LNStatement& operator=(const LNStatement&) = delete;

  // Failure of preparing the statement; no other call is allowed then.
  // A value that cannot be bound (too long for SQLite) fails the next Step.
  LNSTATUS status() const { return status_; }

  void BindInt64(int index, std::int64_t value);
  void BindNull(int index);
  // Text and blobs are copied by SQLite only when executed; the views must
  // stay valid until the last Step.
  void BindText(int index, std::string_view text);
  void BindBlob(int index, std::string_view bytes);

  // Advances; *row tells whether a row is available.
  LNSTATUS Step(bool* row);
  // Runs a statement that returns no rows.
  LNSTATUS Run();
  // The row id an INSERT just run gave its row (cheaper than RETURNING,
  // which builds a table to hold what it returns).
  std::int64_t InsertedRowId() const;

  std::int64_t ColumnInt64(int index) const;
  bool ColumnIsNull(int index) const;
  std::string_view ColumnBytes(int index) const;

 private:
  void Bound(int rc);

  LNConnection& connection_;
  sqlite3_stmt* stmt_ = nullptr;
  LNSTATUS status_ = LNNOERROR;
};

/*
 * Lends one cached statement out for a scope: values are bound, Step runs it, columns are read,
 * and the destructor hands it back for the next use. A failure to prepare or bind stays in
 * status_, the first one winning, and makes Step return before SQLite runs anything, so the bind
 * calls return nothing. Views from ColumnBytes point into SQLite's memory and end with the next
 * Step or this scope.
 */
#include "platform/lcppn/lnstatement.h"

#include "platform/lcppn/lnconnection.h"

#include <sqlite3.h>

LNStatement::LNStatement(LNConnection& connection, int slot, const char* sql) : connection_(connection) {
  status_ = connection_.Prepare(slot, sql, &stmt_);
}

LNStatement::~LNStatement() {
  if (stmt_ != nullptr) {
    // Reset answers the last step's failure again, reported by Step.
    sqlite3_reset(stmt_);
    // A reset keeps the bindings, and text and blobs are bound by pointer: the cached statement
    // would go on pointing at the caller's freed bytes.
    sqlite3_clear_bindings(stmt_);
  }
}

void LNStatement::Bound(int rc) {
  if (rc != SQLITE_OK && status_ == LNNOERROR) status_ = LNConnection::MapError(rc);
}

void LNStatement::BindInt64(int index, std::int64_t value) { Bound(sqlite3_bind_int64(stmt_, index, value)); }

void LNStatement::BindNull(int index) { Bound(sqlite3_bind_null(stmt_, index)); }

void LNStatement::BindText(int index, std::string_view text) {
  Bound(sqlite3_bind_text64(stmt_, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8));
}

void LNStatement::BindBlob(int index, std::string_view bytes) {
  // A zero-length blob needs a non-null pointer to stay a blob rather than NULL.
  static const char kEmpty = 0;
  Bound(sqlite3_bind_blob64(stmt_, index, bytes.empty() ? &kEmpty : bytes.data(), bytes.size(), SQLITE_STATIC));
}

LNSTATUS LNStatement::Step(bool* row) {
  *row = false;
  if (status_ != LNNOERROR) return status_;  // a value that could not be bound
  const int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) {
    *row = true;
    return LNNOERROR;
  }
  if (rc == SQLITE_DONE) return LNNOERROR;
  return LNConnection::MapError(rc);
}

LNSTATUS LNStatement::Run() {
  bool row = false;
  return Step(&row);
}

std::int64_t LNStatement::InsertedRowId() const { return sqlite3_last_insert_rowid(sqlite3_db_handle(stmt_)); }

std::int64_t LNStatement::ColumnInt64(int index) const { return sqlite3_column_int64(stmt_, index); }

bool LNStatement::ColumnIsNull(int index) const { return sqlite3_column_type(stmt_, index) == SQLITE_NULL; }

std::string_view LNStatement::ColumnBytes(int index) const {
  // Pointer first, then size: the blob call may convert the value, and the size must describe the
  // result. NULL and zero length both give an empty view; ColumnIsNull tells them apart.
  const void* data = sqlite3_column_blob(stmt_, index);
  const int size = sqlite3_column_bytes(stmt_, index);
  if (data == nullptr || size <= 0) return {};
  return {static_cast<const char*>(data), static_cast<std::size_t>(size)};
}

#include "platform/lcppn/lnschema.h"

#include "platform/lcppn/lnfileheader.h"
#include "platform/lcppn/lnreadscope.h"
#include "platform/lcppn/lnslots.h"
#include "platform/lcppn/lnstatement.h"

#include <algorithm>
#include <string>
#include <vector>

const char* const lnschema::kSql =
    "PRAGMA application_id=1447973702;"
    "PRAGMA user_version=1;"
    "CREATE TABLE meta(key TEXT PRIMARY KEY, value TEXT NOT NULL) WITHOUT ROWID;"
    "CREATE TABLE acl(id INTEGER PRIMARY KEY, name TEXT NOT NULL, level INTEGER NOT NULL);"
    "CREATE TABLE design(id INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE, folder INTEGER NOT "
    "NULL,"
    " calendar INTEGER NOT NULL, style INTEGER NOT NULL, refresh INTEGER NOT NULL,"
    " columns INTEGER NOT NULL, forms BLOB NOT NULL);"
    "CREATE TABLE note(id INTEGER PRIMARY KEY, unid BLOB NOT NULL, form TEXT,"
    " created BLOB NOT NULL, items BLOB NOT NULL);"
    "CREATE INDEX note_form ON note(form);"
    "CREATE TABLE attachment(id INTEGER PRIMARY KEY, note INTEGER NOT NULL, name TEXT NOT NULL,"
    " data BLOB NOT NULL);"
    "CREATE INDEX attachment_note ON attachment(note, id);"
    "CREATE TABLE filing(seq INTEGER PRIMARY KEY, folder INTEGER NOT NULL, note INTEGER NOT NULL);"
    "CREATE UNIQUE INDEX filing_folder_note ON filing(folder, note);"
    "CREATE INDEX filing_note ON filing(note);"
    "INSERT INTO meta(key, value) VALUES('title', '');";

static_assert(lnfileheader::kApplicationId == 1447973702 && lnfileheader::kSchemaVersion == 1,
              "the schema's pragmas must match the header check");

namespace {

// The CREATE statements of kSql, as SQLite keeps their text, sorted.
std::vector<std::string> ExpectedSchema() {
  std::vector<std::string> statements;
  const std::string schema = lnschema::kSql;
  for (std::size_t start = 0; start < schema.size();) {
    const std::size_t end = std::min(schema.find(';', start), schema.size());
    const std::string statement = schema.substr(start, end - start);
    if (statement.rfind("CREATE ", 0) == 0) statements.push_back(statement);
    start = end + 1;
  }
  std::sort(statements.begin(), statements.end());
  return statements;
}

}  // namespace

LNSTATUS lnschema::Verify(LNConnection& connection) {
  LNReadScope read(connection);
  if (read.status()) return read.status();
  // Every table and index exactly as made: a damaged letter in a definition
  // (a key that is no longer the row id, say) would read as empty tables.
  LNStatement st(
      connection, kVerifySchema,
      "SELECT sql FROM sqlite_schema WHERE sql IS NOT NULL AND type IN ('table','index')");
  if (st.status()) return st.status();
  std::vector<std::string> found;
  for (bool row = false;;) {
    if (LNSTATUS status = st.Step(&row)) return status;
    if (!row) break;
    found.emplace_back(st.ColumnBytes(0));
  }
  std::sort(found.begin(), found.end());
  static const std::vector<std::string> expected = ExpectedSchema();
  return found == expected ? LNNOERROR : LNERR_DATABASE_DAMAGED;
}

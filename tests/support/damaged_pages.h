// Damages a database the way a bad disk would: every page under one table and its
// indexes zeroed in place (the file keeps its size).
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <sqlite3.h>

#include <vector>

// True when the root pages of `table` and of its indexes were zeroed in `nsf`.
inline bool ZeroTablePages(const QString& nsf, const char* table) {
  std::vector<int> pages;
  sqlite3* db = nullptr;
  sqlite3_open_v2(nsf.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, "SELECT rootpage FROM sqlite_schema WHERE tbl_name=?1 AND rootpage>0", -1,
                     &st, nullptr);
  sqlite3_bind_text(st, 1, table, -1, SQLITE_STATIC);
  while (st != nullptr && sqlite3_step(st) == SQLITE_ROW)
    pages.push_back(sqlite3_column_int(st, 0));
  sqlite3_finalize(st);
  sqlite3_close(db);
  QFile file(nsf);
  if (pages.empty() || !file.open(QIODevice::ReadWrite)) return false;
  QByteArray bytes = file.readAll();
  if (bytes.size() < 18) return false;
  int pageSize =
      (static_cast<unsigned char>(bytes[16]) << 8) | static_cast<unsigned char>(bytes[17]);
  if (pageSize == 1) pageSize = 65536;
  for (const int page : pages)
    bytes.replace((page - 1) * pageSize, pageSize, QByteArray(pageSize, '\0'));
  return file.seek(0) && file.write(bytes) == bytes.size();
}

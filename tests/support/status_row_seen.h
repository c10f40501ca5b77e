// One status row as a test reads it back, whichever front end wrote it: the
// engine's grid (status_grid_rows.h) or quendra-split's --json file (here).
// Fields in the grid's column order; counts as numbers.
#pragma once

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <ostream>

struct StatusRowSeen {
  QString nsfName;
  QString folderName;
  int itemCount = 0;
  int processed = 0;
  int filtered = 0;
  int failed = 0;
  QString status;
  friend bool operator==(const StatusRowSeen&, const StatusRowSeen&) = default;
};

inline void PrintTo(const StatusRowSeen& row, std::ostream* os) {
  *os << "{" << row.nsfName.toStdString() << " | " << row.folderName.toStdString() << " | "
      << row.itemCount << " " << row.processed << " " << row.filtered << " " << row.failed
      << " | " << row.status.toStdString() << "}";
}

// The "rows" of a --json object.
inline QList<StatusRowSeen> ReadJsonStatusRows(const QJsonObject& json) {
  QList<StatusRowSeen> rows;
  for (const QJsonValue& value : json.value(QStringLiteral("rows")).toArray()) {
    const QJsonObject o = value.toObject();
    rows.append({o.value(QStringLiteral("nsfName")).toString(),
                 o.value(QStringLiteral("folderName")).toString(),
                 o.value(QStringLiteral("itemCount")).toInt(),
                 o.value(QStringLiteral("processed")).toInt(),
                 o.value(QStringLiteral("filtered")).toInt(),
                 o.value(QStringLiteral("failed")).toInt(),
                 o.value(QStringLiteral("status")).toString()});
  }
  return rows;
}

// The rows of a --json file; none when it cannot be read.
inline QList<StatusRowSeen> ReadJsonStatusRows(const QString& jsonPath) {
  QFile file(jsonPath);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return ReadJsonStatusRows(QJsonDocument::fromJson(file.readAll()).object());
}

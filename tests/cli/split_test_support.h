// Test support for runs of the real programs: quendra-nsf builds and reads
// databases, quendra-split splits them, each as a child process.
#pragma once

#include "tests/support/program_run.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>

inline ProgramRun RunSplitProgram(const QStringList& args, const QString& tz = QString()) {
  return RunProgram(QStringLiteral(QUENDRA_SPLIT), args, QString(), tz);
}

// One row of `quendra-split --json`.
struct SplitRow {
  QString nsfName;
  QString folderName;
  int itemCount = 0;
  int processed = 0;
  int filtered = 0;
  int failed = 0;
  QString status;
};

inline QList<SplitRow> ReadSplitRows(const QString& jsonPath) {
  QFile file(jsonPath);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << jsonPath.toStdString();
  QList<SplitRow> rows;
  const QJsonArray array = QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("rows")).toArray();
  for (const QJsonValue& value : array) {
    const QJsonObject o = value.toObject();
    rows.append({o.value(QStringLiteral("nsfName")).toString(), o.value(QStringLiteral("folderName")).toString(),
                 o.value(QStringLiteral("itemCount")).toInt(), o.value(QStringLiteral("processed")).toInt(),
                 o.value(QStringLiteral("filtered")).toInt(), o.value(QStringLiteral("failed")).toInt(),
                 o.value(QStringLiteral("status")).toString()});
  }
  return rows;
}

// A temporary folder with databases built from JSON descriptions.
class SplitProgramTest : public ::testing::Test {
 protected:
  QString Path(const QString& name) const { return dir_.filePath(name); }

  // Builds `name` in the temporary folder from a description.
  QString Build(const QString& name, const QByteArray& json) {
    const QString description = Path(name + QStringLiteral(".json"));
    QFile file(description);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(json);
    file.close();
    const ProgramRun run =
        RunProgram(QStringLiteral(QUENDRA_NSF), {QStringLiteral("build"), description, Path(name)});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    return Path(name);
  }

  // The fixture ids of the documents in `nsf`, sorted.
  static QStringList DocIds(const QString& nsf) {
    const ProgramRun run =
        RunProgram(QStringLiteral(QUENDRA_NSF), {QStringLiteral("docs"), nsf, QStringLiteral("--json")});
    EXPECT_EQ(run.exitCode, 0) << nsf.toStdString() << ": " << run.err.toStdString();
    QStringList ids;
    for (const QJsonValue& doc : QJsonDocument::fromJson(run.out.toUtf8()).array())
      ids.append(doc.toObject().value(QStringLiteral("fixtureId")).toString());
    ids.sort();
    return ids;
  }

  // The files ending in ".nsf" in `folder`, by name.
  static QStringList NsfFiles(const QString& folder) {
    return QDir(folder).entryList({QStringLiteral("*.nsf")}, QDir::Files, QDir::Name);
  }

  QTemporaryDir dir_;
};

inline QStringList Sorted(QStringList list) {
  list.sort();
  return list;
}

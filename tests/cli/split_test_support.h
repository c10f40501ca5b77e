// Test support for runs of the real programs: quendra-split splits databases
// built in the test, quendra-nsf reads them back, each as a child process.
#pragma once

#include "tests/support/build_database.h"
#include "tests/support/notes_fixture.h"
#include "tests/support/plan_text_seen.h"
#include "tests/support/program_run.h"
#include "tests/support/status_row_seen.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <gtest/gtest.h>

#include <algorithm>

inline ProgramRun RunSplitProgram(const QStringList& args, const QString& tz = QString()) {
  return RunProgram(QStringLiteral(QUENDRA_SPLIT), args, QString(), tz);
}

// The rows of a --json file the run must have written.
inline QList<StatusRowSeen> ReadSplitRows(const QString& jsonPath) {
  EXPECT_TRUE(QFileInfo::exists(jsonPath)) << jsonPath.toStdString();
  return ReadJsonStatusRows(jsonPath);
}

// A temporary folder with databases built from JSON descriptions.
class SplitProgramTest : public NotesTest {
 protected:
  // Builds `name` in the temporary folder from a description.
  QString Build(const QString& name, const QByteArray& json) {
    EXPECT_NO_FATAL_FAILURE(BuildDatabase(Session(), json, Path(name)));
    return Path(name);
  }

  // A generated mail file `name` in the temporary folder: `documents` documents drawn from
  // `seed`, with attachments of `attachmentBytes` (the generator's own sizes when negative).
  QString Generate(const QString& name, int documents, int seed, int attachmentBytes = -1) {
    QStringList words{QStringLiteral("generate"), Path(name),
                      QStringLiteral("--docs"),   QString::number(documents),
                      QStringLiteral("--seed"),   QString::number(seed)};
    if (attachmentBytes >= 0)
      words << QStringLiteral("--attachment-bytes") << QString::number(attachmentBytes);
    const ProgramRun run = RunProgram(QStringLiteral(QUENDRA_NSF), words);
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
};

inline QStringList Sorted(QStringList list) {
  list.sort();
  return list;
}

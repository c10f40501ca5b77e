// Test support for quendra-split --batch: generated mail files in a temporary
// folder, the batch run as a process, its JSON summary and the documents of a
// target folder read back with quendra-nsf.
#pragma once

#include "tests/support/program_run.h"
#include "tests/support/qstring_print.h"

#include <gtest/gtest.h>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QStringList>
#include <QTemporaryDir>

class BatchTest : public ::testing::Test {
 protected:
  QString Path(const QString& name) const { return dir_.filePath(name); }

  // A mail file of `docs` documents at `name` (folders made).
  QString Generate(const QString& name, int docs, int seed, int bodyBytes = 300) {
    const QString path = Path(name);
    QDir().mkpath(QFileInfo(path).path());
    const ProgramRun run = RunProgram(
        QStringLiteral(QUENDRA_NSF),
        {QStringLiteral("generate"), path, QStringLiteral("--docs"), QString::number(docs),
         QStringLiteral("--seed"), QString::number(seed), QStringLiteral("--folders"),
         QStringLiteral("4"), QStringLiteral("--body-bytes"), QString::number(bodyBytes),
         QStringLiteral("--attachment-bytes"), QStringLiteral("500")});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    return path;
  }

  static ProgramRun Split(const QStringList& args) {
    return RunProgram(QStringLiteral(QUENDRA_SPLIT), args);
  }

  // The summary's sources by name.
  static QMap<QString, QJsonObject> SummarySources(const QString& jsonPath) {
    QFile file(jsonPath);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << jsonPath.toStdString();
    QMap<QString, QJsonObject> sources;
    for (const QJsonValue& source : QJsonDocument::fromJson(file.readAll())
                                        .object()
                                        .value(QStringLiteral("sources"))
                                        .toArray())
      sources.insert(source[QStringLiteral("name")].toString(), source.toObject());
    return sources;
  }

  // What a copy keeps of each document in the .nsf files of `folder`, sorted: the same
  // list for two folders means each document is there as often.
  static QStringList Documents(const QString& folder) {
    QStringList docs;
    for (const QString& name : QDir(folder).entryList({QStringLiteral("*.nsf")}, QDir::Files)) {
      const ProgramRun run =
          RunProgram(QStringLiteral(QUENDRA_NSF),
                     {QStringLiteral("docs"), folder + u'/' + name, QStringLiteral("--json")});
      EXPECT_EQ(run.exitCode, 0) << name.toStdString() << ": " << run.err.toStdString();
      for (const QJsonValue& doc : QJsonDocument::fromJson(run.out.toUtf8()).array()) {
        QJsonObject kept = doc.toObject();
        // A copy gets a note ID and a UNID of its own.
        kept.remove(QStringLiteral("noteId"));
        kept.remove(QStringLiteral("unid"));
        docs.append(QString::fromUtf8(QJsonDocument(kept).toJson(QJsonDocument::Compact)));
      }
    }
    docs.sort();
    return docs;
  }

  // The documents one split of `source` alone makes with `options`.
  QStringList DocumentsOfOneSplit(const QString& source, const QStringList& options) {
    const QString target = Path(QStringLiteral("reference-%1").arg(++references_));
    const ProgramRun run =
        Split(QStringList{source, target} + options + QStringList{QStringLiteral("--quiet")});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    return Documents(target);
  }

  static QByteArray Digest(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
  }

  QTemporaryDir dir_;
  int references_ = 0;
};

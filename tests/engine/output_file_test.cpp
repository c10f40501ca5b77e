/*
 * Checks how report files are written at the end of a run, by calling WriteOutputFile and
 * CheckOutputPathAfterRun on real files in a temporary folder. Each test looks at three things:
 * the returned flag, the exact or leading text of the error, and what is on disk afterwards.
 * Failure is provoked through an environment variable that limits the output, through unusable
 * paths, and through names already held by a database, a journal or a target of the run.
 */
#include "manager/engine/output_file.h"
#include "manager/engine/output_path_check.h"
#include "tests/support/scoped_env.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <optional>

namespace {

// A file that cannot be opened reads as "<missing>", so one expected value covers both contents
// and absence.
QByteArray Contents(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// A write that fails leaves what was there, and nothing beside it.
TEST(OutputFile, WrittenWholeOrNotAtAll) {
  const struct {
    const char* what;
    // The text written is 12 bytes long, so "5" fails part way through and "0" before anything is
    // stored.
    std::optional<QByteArray> limit;  // VQ_TEST_OUTPUT_LIMIT
    bool before;                      // a file of that name exists
    bool ok;
    QByteArray after;
  } cases[] = {
      {"replaces an earlier file", std::nullopt, true, true, "new contents"},
      {"makes a new file", std::nullopt, false, true, "new contents"},
      {"full disk keeps the earlier file", QByteArray("5"), true, false, "old"},
      {"full disk at the first byte keeps it too", QByteArray("0"), true, false, "old"},
      {"full disk leaves no file", QByteArray("5"), false, false, "<missing>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QTemporaryDir dir;
    const QString path = dir.filePath("report.json");
    if (c.before) {
      QFile old(path);
      ASSERT_TRUE(old.open(QIODevice::WriteOnly));
      old.write("old");
    }
    QString error;
    // The lambda ends the life of the ScopedEnv as soon as the write returns, so the limit covers
    // that call alone.
    const bool ok = [&] {
      const ScopedEnv limit(kOutputLimitVariable, c.limit);
      return WriteOutputFile(path, "new contents", error);
    }();
    EXPECT_EQ(ok, c.ok);
    EXPECT_EQ(Contents(path), c.after);
    // Hidden entries are listed too, so a leftover temporary file with a dot name would fail the
    // case.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              c.after == "<missing>" ? QStringList() : QStringList{"report.json"});
    if (!c.ok) {
      EXPECT_EQ(error.toStdString(),
                ("Cannot write \"" + path + "\": " + QString::fromLocal8Bit(std::strerror(ENOSPC)))
                    .toStdString());
    }
  }
}

TEST(OutputFile, PlacesThatCannotHoldTheFileSayWhy) {
  QTemporaryDir dir;
  // In turn: a parent folder that does not exist, a folder in place of a file, and an empty name.
  for (const QString& path : {dir.filePath("missing/report.html"), dir.path(), QString()}) {
    SCOPED_TRACE(path.toStdString());
    QString error;
    EXPECT_FALSE(WriteOutputFile(path, "x", error));
    EXPECT_TRUE(error.startsWith("Cannot write \"" + path + "\": ")) << error.toStdString();
    // The system's reason must follow the prefix; its wording is left open.
    EXPECT_GT(error.size(), QString("Cannot write \"" + path + "\": ").size());
  }
  EXPECT_FALSE(QFileInfo::exists(dir.filePath("missing")));
  // A device is written in place and stays a device.
  QString error;
  EXPECT_FALSE(WriteOutputFile("/dev/full", "x", error));
  EXPECT_TRUE(error.startsWith("Cannot write \"/dev/full\": ")) << error.toStdString();
  // Replacing the device by renaming a finished file over it would leave a regular file here.
  EXPECT_FALSE(QFileInfo("/dev/full").isFile());
}

// A database or a journal that took the name since the run's checks is refused, not replaced.
TEST(OutputFile, NeverReplacesADatabaseOrAJournal) {
  QTemporaryDir dir;
  QByteArray database("SQLite format 3");
  // The literal gives 15 characters; the NUL that completes the 16-byte SQLite header has to be
  // appended. With the padding, both cases are 4096 bytes long.
  database.append('\0');
  const QByteArray journal("\xd9\xd5\x05\xf9\x20\xa1\x63\xd7", 8);
  const struct {
    QByteArray bytes;
    const char* message;
  } cases[] = {
      {database + QByteArray(4080, '\0'), "\"%1\" is an NSF database: choose another file."},
      {journal + QByteArray(4088, '\0'), "\"%1\" is a database's journal: choose another file."},
  };
  for (const auto& c : cases) {
    const QString path = dir.filePath("run.json");
    const QString link = dir.filePath("link.json");
    // QFile::link fails on a name that exists, so the second case must first drop the first one's
    // link.
    QFile::remove(link);
    ASSERT_TRUE(QFile::link(path, link));
    for (const QString& written : {path, link}) {
      SCOPED_TRACE(written.toStdString());
      QFile file(path);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write(c.bytes);
      file.close();
      QString error;
      EXPECT_FALSE(WriteOutputFile(written, "{}", error));
      // The message names the path as the caller gave it, not the file a link leads to.
      EXPECT_EQ(error.toStdString(), QString::fromLatin1(c.message).arg(written).toStdString());
      EXPECT_EQ(Contents(path), c.bytes);
    }
  }
}

// At the end of a run its targets are known: a link made to one of them, or to its journal,
// during the run is refused where the file is written.
TEST(OutputFile, AfterTheRunAPathLeadingToATargetIsRefused) {
  QTemporaryDir dir;
  const QString target = dir.filePath("out/mail.nsf");
  ASSERT_TRUE(QDir(dir.path()).mkdir("out"));
  QFile made(target);
  ASSERT_TRUE(made.open(QIODevice::WriteOnly));
  made.close();
  ASSERT_TRUE(QFile::link(dir.filePath("out"), dir.filePath("outlink")));
  // This link dangles, as no journal exists: it must be refused by where it points.
  ASSERT_TRUE(QFile::link(target + "-journal", dir.filePath("journal.json")));
  const QString refused = "\"%1\" leads to a target file of the run: choose another file.";
  for (const QString& path : {dir.filePath("outlink/mail.nsf"), dir.filePath("journal.json"),
                              dir.filePath("out/../out/mail.nsf")}) {
    SCOPED_TRACE(path.toStdString());
    QString error;
    EXPECT_FALSE(CheckOutputPathAfterRun(path, {target}, error));
    EXPECT_EQ(error.toStdString(), refused.arg(path).toStdString());
  }
  QString error;
  // A linked folder is no reason to refuse: only the target's own name and its journal's are.
  EXPECT_TRUE(CheckOutputPathAfterRun(dir.filePath("outlink/run.json"), {target}, error));
}

}  // namespace

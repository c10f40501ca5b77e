/*
 * Checks that WriteOutputFile either puts the whole contents in place or fails with a reason and
 * leaves the folder as it was. The first test runs a table of cases in fresh temporary folders,
 * with a simulated full disk set through an environment variable; the second tries paths that
 * cannot take a file.
 */
#include "manager/engine/output_file.h"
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

QByteArray Contents(const QString& path) {
  QFile file(path);
  // The marker tells a file that cannot be opened from one that is empty.
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// A write that fails leaves what was there, and nothing beside it.
TEST(OutputFile, WrittenWholeOrNotAtAll) {
  const struct {
    const char* what;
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
    // The lambda ends the life of the limit before the checks below run.
    const bool ok = [&] {
      const ScopedEnv limit(kOutputLimitVariable, c.limit);
      return WriteOutputFile(path, "new contents", error);
    }();
    EXPECT_EQ(ok, c.ok);
    EXPECT_EQ(Contents(path), c.after);
    // Hidden entries are listed too, so that a leftover temporary file would show.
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
  for (const QString& path : {dir.filePath("missing/report.html"), dir.path(), QString()}) {
    SCOPED_TRACE(path.toStdString());
    QString error;
    EXPECT_FALSE(WriteOutputFile(path, "x", error));
    EXPECT_TRUE(error.startsWith("Cannot write \"" + path + "\": ")) << error.toStdString();
    // Text must follow the prefix, so an empty reason fails.
    EXPECT_GT(error.size(), QString("Cannot write \"" + path + "\": ").size());
  }
  EXPECT_FALSE(QFileInfo::exists(dir.filePath("missing")));
  // A device is written in place and stays a device.
  QString error;
  // On Linux this device can be opened, but writes to it fail with ENOSPC. Writing a temporary
  // file and renaming it over the path would instead put a regular file there.
  EXPECT_FALSE(WriteOutputFile("/dev/full", "x", error));
  EXPECT_TRUE(error.startsWith("Cannot write \"/dev/full\": ")) << error.toStdString();
  EXPECT_FALSE(QFileInfo("/dev/full").isFile());
}

}  // namespace

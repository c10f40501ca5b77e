#include "manager/engine/file_system.h"
#include "manager/engine/target_names.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUuid>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// An ASSERT ends just the function it stands in, so after a failure here the calling test still
// goes on. An existing file at the path is emptied first.
void Touch(const QString& path, qsizetype bytes = 0) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
  f.write(QByteArray(bytes, 'x'));
}

// The link in /proc leads to the running binary whatever the working directory is.
QString ExeDirectory() {
  return QString::fromStdString(std::filesystem::read_symlink("/proc/self/exe").parent_path().string());
}

class TargetNames : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(tmp_.isValid()); }
  QString Dir() const { return tmp_.path(); }
  QTemporaryDir tmp_;
};

TEST_F(TargetNames, FileNamesAreCleanedAndSplitAtTheLastDot) {
  struct Case {
    const char* fileName;
    const char* expected;  // file name part of the result
  };
  const Case cases[] = {
      {"mail.nsf", "mail.nsf"},
      {"a:b*c?.nsf", "abc.nsf"},
      {":*?<>|.nsf", "Unknown.nsf"},
      {"", "Unknown"},
      {"archive.2020.nsf", "archive.2020.nsf"},
      {".nsf", ".nsf"},            // a leading dot does not start the extension
      {"mail", "mail"},
      {"mail.nsf.", "mail.nsf"},   // empty extension: no dot is written
      {"mail.n/s\\f", "mail.nsf"},
      {"  report\t.nsf ", "report.nsf"},
      {"Ünïcødé name.nsf", "Ünïcødé name.nsf"},
  };
  for (const Case& c : cases) {
    // The call returns a path without creating the file. That is why three of the cases can all
    // give "mail.nsf" with no counter.
    const QString path = GetUniqueTargetPath(Dir(), QString::fromUtf8(c.fileName));
    EXPECT_EQ(path, Dir() + "/" + QString::fromUtf8(c.expected)) << c.fileName;
  }
  EXPECT_EQ(GetUniqueTargetPath(Dir() + "///", "mail.nsf"), Dir() + "/mail.nsf");
}

TEST_F(TargetNames, ExistingEntriesGetACounter) {
  Touch(Dir() + "/mail.nsf");
  Touch(Dir() + "/mail1.nsf");
  // The counter goes before the extension and the first free number wins: none and 1 are taken, so
  // 2.
  EXPECT_EQ(GetUniqueTargetPath(Dir(), "mail.nsf"), Dir() + "/mail2.nsf");

  // Any kind of entry counts: a directory, a dangling link.
  ASSERT_TRUE(QDir(Dir()).mkdir("a.nsf"));
  // The link's target does not exist, so a check that follows links would find a1.nsf free.
  ASSERT_TRUE(QFile::link(Dir() + "/nowhere", Dir() + "/a1.nsf"));
  EXPECT_EQ(GetUniqueTargetPath(Dir(), "a.nsf"), Dir() + "/a2.nsf");

  // A journal left beside a name belongs to a database of that name: the name is taken.
  Touch(Dir() + "/b.nsf-journal");
  Touch(Dir() + "/bare-journal");
  EXPECT_EQ(GetUniqueTargetPath(Dir(), "b.nsf"), Dir() + "/b1.nsf");
  EXPECT_EQ(GetUniqueTargetPath(Dir(), "bare"), Dir() + "/bare1");
}

TEST_F(TargetNames, ATakenNameGetsANumberInParentheses) {
  Touch(Dir() + "/mail_2015-2017.nsf");
  Touch(Dir() + "/mail_2015-2017 (2).nsf-journal");
  // Never digits glued to a year.
  EXPECT_EQ(GetUniqueTargetPath(Dir(), "mail_2015-2017.nsf", TargetNumbering::PARENTHESIZED),
            Dir() + "/mail_2015-2017 (3).nsf");
  EXPECT_EQ(PlannedTargetPaths(Dir(), {"mail_part1.nsf", "mail_part1.nsf", "mail_2015-2017.nsf"},
                               TargetNumbering::PARENTHESIZED),
            (QStringList{Dir() + "/mail_part1.nsf", Dir() + "/mail_part1 (2).nsf",
                         Dir() + "/mail_2015-2017 (3).nsf"}));
  EXPECT_EQ(GetUniqueTargetPath(Dir(), "mail_2015-2017.nsf"), Dir() + "/mail_2015-20171.nsf");
}

TEST_F(TargetNames, AFolderFileIsNamedAfterTheWholePathAndAPartAsItsTitleCounts) {
  const struct {
    const char* notesName;
    const char* fileName;
  } cases[] = {
      {"Customers\\Elbrus Bank\\Contracts", "Customers-Elbrus Bank-Contracts_mail.nsf"},
      {"Customers\\Helix Labs\\Contracts", "Customers-Helix Labs-Contracts_mail.nsf"},
      {"Reports\\By Size", "Reports-By Size_mail.nsf"},
      {"($Inbox)", "($Inbox)_mail.nsf"},
      {"Q1: <Plan>/Draft?", "Q1_ _Plan__Draft__mail.nsf"},
      {"\\Lead\\\\Gap\\", "Lead-Gap_mail.nsf"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FolderPathFileName("mail.nsf", QString::fromUtf8(c.notesName)),
              QString::fromUtf8(c.fileName))
        << c.notesName;
  }
  EXPECT_EQ(PartFileName("mail.nsf", 1), "mail_part1.nsf");
  EXPECT_EQ(PartFileName("mail.nsf", 12), "mail_part12.nsf");
  EXPECT_EQ(PartFileName("mail", 2), "mail_part2");
}

TEST_F(TargetNames, LongNamesAreCutToFitTheFolder) {
  // The temporary directory's length varies, so the folder name is padded to bring the whole path
  // to exactly 200 characters.
  const QString folder = Dir() + "/" + QString(199 - Dir().size(), u'f');
  ASSERT_EQ(folder.size(), 200);
  ASSERT_TRUE(QDir().mkdir(folder));
  const QString base(100, u'b');

  QString path = GetUniqueTargetPath(folder, base + ".nsf");
  EXPECT_EQ(path, folder + "/" + QString(36, u'b') + ".nsf");
  // With the limit of 240, the folder's 200 characters and the 4 of ".nsf" leave 36 for the base.
  // Once that name is taken, the counter is added to the 36 letters without cutting them further.
  Touch(path);
  EXPECT_EQ(GetUniqueTargetPath(folder, base + ".nsf"), folder + "/" + QString(36, u'b') + "1.nsf");

  // A cut never splits a character outside the basic plane (k = 35 here).
  const QString smiles = QString::fromUtf8("😀").repeated(50);
  path = GetUniqueTargetPath(folder, smiles + ".nsfx");
  // Each smiley takes two UTF-16 units. The five characters of ".nsfx" leave 240 - 200 - 5 = 35
  // units, which would end inside the 18th smiley, so the cut falls back to 34 units, or 17
  // smileys.
  EXPECT_EQ(path, folder + "/" + QString::fromUtf8("😀").repeated(17) + ".nsfx");

  // Short enough: untouched.
  EXPECT_EQ(GetUniqueTargetPath(folder, "short.nsf"), folder + "/short.nsf");
}

TEST_F(TargetNames, AbsoluteFolderGetsItsLastLevelOnly) {
  EXPECT_EQ(GetUniqueTargetPath(Dir() + "/out/", "mail.nsf"), Dir() + "/out/mail.nsf");
  EXPECT_TRUE(QFileInfo(Dir() + "/out").isDir());

  // A parent that does not exist is not created, nor its child.
  EXPECT_EQ(GetUniqueTargetPath(Dir() + "/missing/out", "mail.nsf"), Dir() + "/missing/out/mail.nsf");
  // The path is returned all the same, so getting one back does not prove that its folder exists.
  EXPECT_FALSE(QFileInfo::exists(Dir() + "/missing"));

  EXPECT_EQ(EnsureFolderPath(Dir() + "/x:y"), Dir() + "/xy");  // the level is cleaned
  EXPECT_TRUE(QFileInfo(Dir() + "/xy").isDir());
}

TEST_F(TargetNames, RelativeFolderLiesBesideTheExecutable) {
  // The random part keeps the name from meeting a folder that already lies beside the executable.
  const QString name = "vq-target-" + QUuid::createUuid().toString(QUuid::WithoutBraces);
  const QString expectedDir = ExeDirectory() + "/" + name;
  // "server/share" style: one cleaned folder name.
  const QString path = GetUniqueTargetPath(name.left(10) + "/" + name.mid(10), "mail.nsf");
  // The slash was put in after the ten characters of "vq-target-". Cleaning removes it, which
  // leaves one folder instead of two levels.
  EXPECT_EQ(path, expectedDir + "/mail.nsf");
  EXPECT_TRUE(QFileInfo(expectedDir).isDir());
  // This folder lies outside the temporary directory, which therefore does not remove it.
  QDir(expectedDir).removeRecursively();

  EXPECT_EQ(GetUniqueTargetPath("", "zz-never-there.nsf"), ExeDirectory() + "/zz-never-there.nsf");
}

TEST_F(TargetNames, OverLongSubFolderIsCut) {
  const QString parent = Dir() + "/" + QString(229 - Dir().size(), u'p');
  ASSERT_EQ(parent.size(), 230);
  ASSERT_TRUE(QDir().mkdir(parent));
  const QString path = EnsureSubFolder(parent, QString(20, u'c'));
  // 230 for the parent and 1 for the slash leave 9 of the 240 characters, so 9 of the 20 letters
  // stay.
  EXPECT_EQ(path, parent + "/" + QString(9, u'c'));
  EXPECT_EQ(path.size(), kMaxTargetPath);
  EXPECT_TRUE(QFileInfo(path).isDir());
}

TEST(CleanFileNamePart, RemovesWhatFileNamesCannotHold) {
  struct Case {
    const char* in;
    const char* out;
  };
  const Case cases[] = {
      {"plain", "plain"},
      {"  a\tb\r\nc  ", "abc"},
      {"a*b/c?d<e>f\"g|h:i\\j", "abcdefghij"},
      {"x\x01y\x1f", "xy"},
      {"\x01 a", " a"},  // control characters go after the trim
      {"***", ""},
  };
  // A name with nothing left comes back empty here; "Unknown" is put in its place by
  // GetUniqueTargetPath.
  for (const Case& c : cases) EXPECT_EQ(CleanFileNamePart(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

TEST_F(TargetNames, TargetFileExists) {
  Touch(Dir() + "/mail.nsf");
  Touch(Dir() + "/bare");
  EXPECT_TRUE(TargetFileExists(Dir(), "mail", "nsf"));
  // Folder, name and extension are each trimmed before the lookup, and a slash at the folder's end
  // does no harm.
  EXPECT_TRUE(TargetFileExists(" " + Dir() + "/ ", " mail ", " nsf "));
  EXPECT_TRUE(TargetFileExists(Dir(), "bare", ""));
  EXPECT_FALSE(TargetFileExists(Dir(), "mail", "ns"));
  EXPECT_FALSE(TargetFileExists(Dir(), "  ", "nsf"));
  EXPECT_FALSE(TargetFileExists("", "mail", "nsf"));
}

TEST_F(TargetNames, GetFileSize64) {
  Touch(Dir() + "/f", 1234);
  EXPECT_EQ(GetFileSize64(Dir() + "/f"), 1234);
  EXPECT_EQ(GetFileSize64(Dir() + "/missing"), -1);
  EXPECT_EQ(GetFileSize64(""), -1);
  // A directory counts as 0 bytes and not as missing, so 0 alone does not mean an empty file.
  EXPECT_EQ(GetFileSize64(Dir()), 0);
}

}  // namespace

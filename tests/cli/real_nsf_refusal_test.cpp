// Real Notes databases (copies) given to every program: quendra-split lists their views
// and folders and plans a split but refuses to write one, quendra-nsf info and list
// describe them, and none of them changes a byte or makes a file beside them.
#include "tests/support/plan_text_seen.h"
#include "tests/support/program_run.h"
#include "tests/support/real_nsf_test.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace {

using RealNsfPrograms = RealNsfTest;

QString NotRead(const QString& path) {
  return "\"" + path +
         "\" is a Notes database in Notes' own format; writing its parts needs what is not read "
         "yet (folder membership, attachments, bodies), so nothing was made. --tree and --plan "
         "show what a split would do.\n";
}

QString NeedsFolders(const QString& path) {
  return "\"" + path +
         "\" is a Notes database in Notes' own format; a split by folders or of chosen folders "
         "needs folder membership, which is not read yet, so nothing was made.\n";
}

// Every split that would write refuses, naming what is not read yet; so does any split
// by folders, even a plan of one. Nothing is made.
TEST_F(RealNsfPrograms, SplitsThatWouldWriteRefuseAndNothingIsMade) {
  const auto before = FolderSnapshot(dir_.path());
  const QString target = Path("out");
  for (const RealNsf& real : kRealNsfFiles) {
    const QString source = Path(real.file);
    const struct {
      QStringList args;
      QString err;
    } calls[] = {
        {{source, target, "--by", "size", "--limit", "100MB"}, NotRead(source)},
        {{source, target, "--by", "year", "--range", "2000:2030", "--quiet"}, NotRead(source)},
        {{source, target, "--by", "single"}, NeedsFolders(source)},
        {{source, target, "--by", "multiple", "--plan"}, NeedsFolders(source)},
        {{source, target, "--by", "size", "--limit", "1MB", "--folder", "All", "--plan"},
         NeedsFolders(source)},
    };
    for (const auto& call : calls) {
      const ProgramRun run = RunProgram(QStringLiteral(QUENDRA_SPLIT), call.args);
      const std::string words = call.args.join(' ').toStdString();
      EXPECT_EQ(run.exitCode, 1) << words;
      EXPECT_EQ(run.err, call.err) << words;
      EXPECT_TRUE(run.out.isEmpty()) << words;
      EXPECT_FALSE(QFileInfo::exists(target)) << words;
    }
  }
  EXPECT_EQ(FolderSnapshot(dir_.path()), before);
}

// The views and folders, nested by the backslashes of their titles.
TEST_F(RealNsfPrograms, TreeShowsTheViewsAndFolders) {
  const auto before = FolderSnapshot(dir_.path());
  const ProgramRun text = RunProgram(QStringLiteral(QUENDRA_SPLIT), {"--tree", Path("sample.nsf")});
  ASSERT_EQ(text.exitCode, 0) << text.err.toStdString();
  EXPECT_TRUE(text.out.startsWith("BVT Test DB\n")) << text.out.toStdString();
  for (const char* line : {"\n  Backup Role for Student  [folder]\n", "\n  By Role\n    Student  [view]\n"
                           "    Teacher  [view]\n", "\n  By Country  [view]\n    China  [view]\n"})
    EXPECT_TRUE(text.out.contains(line)) << line << "\n" << text.out.toStdString();

  const ProgramRun json =
      RunProgram(QStringLiteral(QUENDRA_SPLIT), {"--tree", Path("sample.nsf"), "--json"});
  ASSERT_EQ(json.exitCode, 0);
  QMap<QString, QString> kinds;
  for (const QJsonValue& item : QJsonDocument::fromJson(json.out.toUtf8()).array())
    kinds[item["path"].toString()] = item["kind"].toString();
  EXPECT_EQ(kinds.value("By Role"), "level");
  EXPECT_EQ(kinds.value("By Role\\Teacher"), "view");
  EXPECT_EQ(kinds.value("Backup Role for Student"), "folder");
  EXPECT_EQ(kinds.size(), 12);  // the database, ten views, a folder and "By Role"
  EXPECT_EQ(FolderSnapshot(dir_.path()), before);
}

// A plan from the documents' summaries: every document in some file, nothing made.
TEST_F(RealNsfPrograms, PlanSplitsTheDocumentsBySizeDateAndYear) {
  const auto before = FolderSnapshot(dir_.path());
  const QString target = Path("out");
  const QString source = Path("apiug.nsf");
  const struct {
    QStringList args;
    QString last;
    QString first;
    qint64 documents;  // of the first file; -1: not checked
  } plans[] = {
      {{"--by", "size", "--limit", "600KB"},
       "files, 98 documents",
       target + "/apiug_part1.nsf",
       -1},
      {{"--by", "year", "--range", "1990:2030"},
       "1 files, 98 documents",
       target + "/apiug.nsf",
       98},
      {{"--by", "year", "--range", "1990:1999", "--range", "2000:2030", "--file-per-range"},
       "2 files, 98 documents",
       target + "/apiug_1990-1999.nsf",
       -1},
      {{"--by", "date", "--range", "2007-01-01:2007-12-31", "--file-per-range"},
       "1 files, 2 documents",
       target + "/apiug_20070101-20071231.nsf",
       2},
  };
  for (const auto& plan : plans) {
    const QStringList args = QStringList{source, target} + plan.args + QStringList{"--plan"};
    const ProgramRun run = RunProgram(QStringLiteral(QUENDRA_SPLIT), args);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const PlanTextSeen table = ReadPlanText(run.out);
    ASSERT_TRUE(table.parsed) << run.out.toStdString();
    EXPECT_TRUE(table.totals.endsWith(plan.last)) << run.out.toStdString();
    ASSERT_FALSE(table.rows.isEmpty());
    EXPECT_EQ(table.rows.first().path, plan.first) << run.out.toStdString();
    if (plan.documents >= 0) {
      EXPECT_EQ(table.rows.first().documents, plan.documents);
    }
    EXPECT_EQ(table.rows.first().folders, QStringLiteral("(All documents)"));
    EXPECT_FALSE(QFileInfo::exists(target));
  }
  // Size parts: more than one, none past the limit.
  const QString json = Path("plan.json");
  const ProgramRun size =
      RunProgram(QStringLiteral(QUENDRA_SPLIT),
                 {source, target, "--by", "size", "--limit", "600KB", "--plan", "--json", json});
  ASSERT_EQ(size.exitCode, 0) << size.err.toStdString();
  EXPECT_GT(ReadPlanText(size.out).rows.size(), 1) << size.out.toStdString();
  QFile file(json);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  for (const QJsonValue& part : QJsonDocument::fromJson(file.readAll()).object()["files"].toArray())
    EXPECT_LE(part.toObject()["estimatedBytes"].toInteger(), 600 * 1024);
  file.close();
  QFile::remove(json);
  EXPECT_EQ(FolderSnapshot(dir_.path()), before);
}

TEST_F(RealNsfPrograms, InfoDescribesThemWithoutWriting) {
  const auto before = FolderSnapshot(dir_.path());
  const struct {
    int documents, designNotes;
    const char* views;
    const char* folders;
  } measured[] = {
      // in the order of kRealNsfFiles
      {98, 24, "(Lookups \\ ToolkitInfo), Table of Contents", ""},
      {2, 4, "", ""},
      {2, 16, "All", ""},
      {18, 44,
       "Advanced, All, By Country, By Country\\China, By Country\\USA, By Role\\Student, "
       "By Role\\Teacher, Others, navigator",
       "Backup Role for Student"},
  };
  for (std::size_t i = 0; i < std::size(kRealNsfFiles); ++i) {
    const RealNsf& real = kRealNsfFiles[i];
    const QString source = Path(real.file);
    const ProgramRun text = RunProgram(QStringLiteral(QUENDRA_NSF), {"info", source});
    ASSERT_EQ(text.exitCode, 0) << real.file << text.err.toStdString();
    EXPECT_TRUE(text.out.contains("\nFormat: Notes database, ODS 52\n")) << text.out.toStdString();
    EXPECT_TRUE(text.out.contains("in Notes' own format")) << real.file;
    EXPECT_TRUE(text.out.contains(QStringLiteral("Title: ") + real.title + '\n')) << real.file;
    EXPECT_TRUE(text.out.contains("File size: " + QString::number(real.size) + " bytes\n"));
    EXPECT_TRUE(text.out.contains("\nDocuments: " + QString::number(measured[i].documents) + "\n"))
        << text.out.toStdString();
    EXPECT_TRUE(text.out.contains("\nDesign notes: " + QString::number(measured[i].designNotes) + " ("))
        << real.file;
    EXPECT_TRUE(text.out.contains(QStringLiteral("\nViews: ") + measured[i].views + '\n')) << real.file;
    EXPECT_TRUE(text.out.contains(QStringLiteral("\nFolders: ") + measured[i].folders + '\n'));

    const ProgramRun json = RunProgram(QStringLiteral(QUENDRA_NSF), {"info", source, "--json"});
    ASSERT_EQ(json.exitCode, 0) << real.file;
    const QJsonObject info = QJsonDocument::fromJson(json.out.toUtf8()).object();
    EXPECT_EQ(info.value("format").toString(), "notes-ods");
    EXPECT_EQ(info.value("ods").toInt(), 52);
    EXPECT_EQ(info.value("title").toString(), real.title);
    EXPECT_EQ(info.value("fileSize").toInteger(), real.size);
    const QJsonObject index = info.value("noteIndex").toObject();
    EXPECT_EQ(index.value("documents").toInt(), measured[i].documents) << real.file;
    EXPECT_EQ(index.value("designNotes").toInt(), measured[i].designNotes) << real.file;
  }
  EXPECT_EQ(FolderSnapshot(dir_.path()), before);
}

TEST_F(RealNsfPrograms, ListShowsEveryNoteWithItsSummary) {
  const auto before = FolderSnapshot(dir_.path());
  const ProgramRun text = RunProgram(QStringLiteral(QUENDRA_NSF), {"list", Path("knowndt.nsf")});
  ASSERT_EQ(text.exitCode, 0) << text.err.toStdString();
  const QStringList lines = text.out.trimmed().split('\n');
  ASSERT_EQ(lines.size(), 3);
  EXPECT_EQ(lines[0], "NoteID\tClass\tUNID\tModified\tForm\tSubject\tFrom\tDate\tSize");
  EXPECT_TRUE(lines[1].startsWith("0x08F6\tdocument\t489CC69E9C1E96CB852585F8005A812C\t"))
      << lines[1].toStdString();
  EXPECT_EQ(lines[1].split('\t').value(4), "Tester");

  const ProgramRun json =
      RunProgram(QStringLiteral(QUENDRA_NSF), {"list", Path("knowndt.nsf"), "--json"});
  ASSERT_EQ(json.exitCode, 0);
  const QJsonArray notes = QJsonDocument::fromJson(json.out.toUtf8()).array();
  ASSERT_EQ(notes.size(), 2);
  QString foo;
  for (const QJsonValue& item : notes[0]["items"].toArray())
    if (item["name"] == "foo") foo = item["value"].toString();
  EXPECT_EQ(foo, "2020-10-05T17:10:07.00Z");

  const struct {
    const char* file;
    const char* noteClass;
    int notes;
  } counts[] = {{"sample.nsf", "design", 45}, {"sample.nsf", "all", 63}, {"apiug.nsf", "document", 99}};
  for (const auto& c : counts) {
    const ProgramRun run =
        RunProgram(QStringLiteral(QUENDRA_NSF), {"list", Path(c.file), "--class", c.noteClass});
    ASSERT_EQ(run.exitCode, 0) << c.file;
    EXPECT_EQ(run.out.trimmed().split('\n').size(), c.notes + 1) << c.file << " " << c.noteClass;
  }
  const ProgramRun wrong =
      RunProgram(QStringLiteral(QUENDRA_NSF), {"list", Path("sample.nsf"), "--class", "view"});
  EXPECT_EQ(wrong.exitCode, 2);
  EXPECT_EQ(FolderSnapshot(dir_.path()), before);
}

// A copy whose header is damaged: still named as a Notes database, with the reason.
TEST_F(RealNsfPrograms, DamagedCopiesAreRefusedWithTheReason) {
  // Each case damages one thing: 700 bytes end within the header, 4096 bytes keep the header but
  // not the length it records, and the last changes only the version.
  const struct {
    const char* name;
    qint64 cutTo;    // -1: not cut
    int versionAt6;  // -1: left as it is
    const char* reason;
  } cases[] = {
      {"cut-header.nsf", 700, -1, "the file ends inside its header"},
      {"cut-file.nsf", 4096, -1, "the file is shorter than its header records"},
      {"future.nsf", -1, 99, "ODS 99 is a version this program does not know"},
  };
  // All copies are damaged before the snapshot is taken, so that it holds them in the state the
  // programs must leave them in.
  for (const auto& c : cases) {
    const QString path = Path(c.name);
    ASSERT_TRUE(QFile::copy(Path("knowndt.nsf"), path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    if (c.cutTo >= 0) file.resize(c.cutTo);
    // ReadWrite does not truncate, so exactly one byte, the one at offset 6, is replaced.
    if (c.versionAt6 >= 0) {
      file.seek(6);
      file.write(QByteArray(1, static_cast<char>(c.versionAt6)));
    }
    file.close();
  }
  const auto before = FolderSnapshot(dir_.path());
  for (const auto& c : cases) {
    const QString path = Path(c.name);
    const QString expected = "\"" + path +
                             "\" is a Notes database in Notes' own format whose header cannot be "
                             "read (" +
                             c.reason +
                             "); Velmora Quendra splits databases stored in its own format.\n";
    const ProgramRun tree = RunProgram(QStringLiteral(QUENDRA_SPLIT), {"--tree", path});
    EXPECT_EQ(tree.exitCode, 1) << c.name;
    EXPECT_EQ(tree.err, expected) << c.name;
    // Unlike for the undamaged copies, info fails here too: with an unreadable header there is
    // nothing to describe.
    const ProgramRun info = RunProgram(QStringLiteral(QUENDRA_NSF), {"info", path});
    EXPECT_EQ(info.exitCode, 1) << c.name;
    EXPECT_TRUE(info.err.contains(c.reason)) << c.name << ": " << info.err.toStdString();
  }
  EXPECT_EQ(FolderSnapshot(dir_.path()), before);
}

}  // namespace

// quendra-split copies every ticked view or folder from the one it names,
// whatever the name holds, and reports every file it writes truthfully.
#include "tests/cli/split_test_support.h"
#include "tests/support/damaged_pages.h"
#include "tests/support/qstring_print.h"
#include "tests/support/scoped_env.h"

#include <gmock/gmock.h>
#include <QDir>
#include <QMap>

#include <unistd.h>

namespace {

// Each name with the ids of its documents (a view selects its documents by
// form); each document in one place only.
const QByteArray kNames = R"json({
  "title": "Names",
  "views": [
    {"name": "Folders\\Secret", "forms": ["FS"]}, {"name": "Secret", "forms": ["FT"]},
    {"name": "a<<NSFFOLDER>>b", "forms": ["FU"]}, {"name": "a\\b", "forms": ["FV"]},
    {"name": "A\\B", "folder": true}, {"name": "A\\\\B", "folder": true},
    {"name": "\\Lead", "folder": true}, {"name": "Trail\\", "folder": true},
    {"name": "Nul\u0000Name", "folder": true}, {"name": "Folders", "folder": true} ],
  "documents": [
    {"id": "s1", "form": "FS"}, {"id": "s2", "form": "FS"},
    {"id": "t1", "form": "FT"},
    {"id": "u1", "form": "FU"}, {"id": "v1", "form": "FV"},
    {"id": "v2", "form": "FV"},
    {"id": "w1", "folders": ["A\\B"]}, {"id": "w2", "folders": ["A\\B"]},
    {"id": "x1", "folders": ["A\\\\B"]}, {"id": "x2", "folders": ["A\\\\B"]},
    {"id": "x3", "folders": ["A\\\\B"]},
    {"id": "y1", "folders": ["\\Lead"]}, {"id": "z1", "folders": ["Trail\\"]},
    {"id": "n1", "folders": ["Nul\u0000Name"]}, {"id": "f1", "folders": ["Folders"]},
    {"id": "f2", "folders": ["Folders"]} ] })json";

// The row a display path gives, with the documents it must copy; path nodes
// that stand for no view or folder copy none.
QMap<QString, QStringList> Expected() {
  // Keys are display paths: a folder stands below "Folders", a view under its bare name. So folder
  // A\B is found at Folders\A\B, while view a\b stays a\b, and the folder called "Folders" becomes
  // Folders\Folders. The key with the NUL is put together from parts, because a plain literal
  // would be cut off at the NUL when converted.
  return {
      {"Folders\\Secret", {"s1", "s2"}},
      {"Secret", {"t1"}},
      {"a<<NSFFOLDER>>b", {"u1"}},
      {"a\\b", {"v1", "v2"}},
      {"Folders\\A\\B", {"w1", "w2"}},
      {"Folders\\A\\\\B", {"x1", "x2", "x3"}},
      {"Folders\\\\Lead", {"y1"}},
      {"Folders\\Trail\\", {"z1"}},
      {QStringLiteral("Folders\\Nul") + QChar(u'\0') + "Name", {"n1"}},
      {"Folders\\Folders", {"f1", "f2"}},
      {"Folders", {}},
      {"Folders\\A", {}},
      {"Folders\\Trail", {}},
  };
}

// Adds nothing to the base; it gives the tests about names a suite name of their own.
class SplitNamesTest : public SplitProgramTest {};

// Both modes must give the same 13 rows with the same counts. They differ in where the documents
// go: "single" collects them in one file, "multiple" gives each row its own, and the ids in the
// files prove which view or folder was copied.
TEST_F(SplitNamesTest, EveryRowCopiesTheViewOrFolderItNames) {
  const QString source = Build("names.nsf", kNames);
  const QMap<QString, QStringList> expected = Expected();
  for (const char* mode : {"single", "multiple"}) {
    SCOPED_TRACE(mode);
    const QString out = Path(QStringLiteral("out-") + mode);
    const QString json = out + ".json";
    const ProgramRun run = RunSplitProgram({source, out, "--by", mode, "--json", json, "--quiet"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QList<StatusRowSeen> rows = ReadSplitRows(json);
    QStringList seen;
    QStringList copied;
    for (const StatusRowSeen& row : rows) {
      seen.append(row.folderName);
      // An unknown name has to stop the test, since looking it up would give an empty list, and a
      // wrong row with no documents would match that.
      ASSERT_TRUE(expected.contains(row.folderName)) << row.folderName.toStdString();
      const QStringList ids = expected.value(row.folderName);
      EXPECT_EQ(row.itemCount, ids.size()) << row.folderName.toStdString();
      EXPECT_EQ(row.processed, ids.size()) << row.folderName.toStdString();
      EXPECT_EQ(row.filtered + row.failed, 0) << row.folderName.toStdString();
      copied += ids;
      if (QString(mode) == "multiple") {
        // For the path nodes the expected list is empty, so a row that stands for no view or
        // folder must not lead to a file with documents.
        EXPECT_EQ(DocIds(row.nsfName), Sorted(ids)) << row.folderName.toStdString();
      }
    }
    // The check in the loop catches rows too many; this one also catches a missing row or one that
    // appears twice.
    EXPECT_EQ(Sorted(seen), Sorted(expected.keys()));
    if (QString(mode) == "single") {
      // Each of the 16 documents lies in one place, so the ids gathered from the rows hold no
      // duplicates and must equal the content of the single file. value(0) gives a default row
      // when there are none, where an index would be out of range.
      EXPECT_EQ(DocIds(rows.value(0).nsfName), Sorted(copied));
    }
  }
}

TEST_F(SplitNamesTest, AnOutputFileThatCannotBeWrittenFailsTheRunAndLeavesNoPartialFile) {
  const QString source = Build("names.nsf", kNames);
  // An empty limit means that the test variable is left unset and the failure comes from the
  // missing folder; "10" sets it so that the write is cut short.
  const struct {
    const char* what;
    QStringList extra;
    QString path;
    QString limit;
  } cases[] = {
      {"json into a missing folder",
       {"--json", Path("missing/run.json")},
       Path("missing/run.json"),
       {}},
      {"json cut short", {"--json", Path("cut.json")}, Path("cut.json"), "10"},
      {"report cut short", {"--report", Path("cut.html")}, Path("cut.html"), "10"},
      {"report in a missing folder", {"--report", Path("none/r.html")}, Path("none/r.html"), {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QFile::remove(c.path);
    // The lambda bounds the life of the environment object to this one run, so the variable is not
    // held over the checks below or the next case.
    const ProgramRun run = [&] {
      const ScopedEnv limit("VQ_TEST_OUTPUT_LIMIT", c.limit.isEmpty()
                                                        ? std::nullopt
                                                        : std::optional<QByteArray>(c.limit.toUtf8()));
      return RunSplitProgram(QStringList{source, Path("w"), "--by", "single", "--quiet"} + c.extra);
    }();
    EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
    // A missing folder is found before the run, a write cut short at its end.
    const QString said = c.limit.isEmpty() ? "The folder of \"" + c.path + "\" does not exist"
                                           : "Cannot write \"" + c.path + "\"";
    EXPECT_THAT(run.err.toStdString(), ::testing::HasSubstr(said.toStdString()));
    // After a write cut short nothing may remain under the name asked for, or a reader could take
    // a truncated report for a whole one.
    EXPECT_FALSE(QFile::exists(c.path));
  }
}

// The name is changed from t:1 to t1, and the user must learn of it in two places: the printed
// text and the JSON report. The run goes without --quiet because its output is checked.
TEST_F(SplitNamesTest, ATargetFolderWhoseNameHadToChangeIsNamedWithTheNameUsed) {
  const QString source = Build("names.nsf", kNames);
  const QString asked = Path("t:1");
  const ProgramRun run = RunSplitProgram({source, asked, "--by", "single", "--json", Path("r.json")});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  EXPECT_THAT(run.out.toStdString(),
              ::testing::HasSubstr(("Target folder \"" + asked + "\" cannot be used as named: the files were "
                                    "written to \"" + Path("t1") + "\".").toStdString()));
  QFile file(Path("r.json"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(QJsonDocument::fromJson(file.readAll()).object().value("targetFolderUsed").toString(), Path("t1"));
}

// Nothing is made under a name the user did not give.
TEST_F(SplitNamesTest, ATargetFolderThatCouldNotBeMadeIsNotNamedAsWritten) {
  const QString source = Build("names.nsf", kNames);
  QFile blocker(Path("t1"));  // the cleaned name is taken by a file
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  // The name t:1 would be cleaned to t1, which the file made above occupies, so the folder cannot
  // be created.
  const ProgramRun run = RunSplitProgram({source, Path("t:1"), "--by", "single"});
  EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
  EXPECT_THAT(run.err.toStdString(), ::testing::HasSubstr("Cannot create"));
  // Both streams are searched, since a claim that files were written would be wrong on either of
  // them.
  EXPECT_THAT((run.out + run.err).toStdString(),
              ::testing::Not(::testing::HasSubstr("the files were written to")));
}

// A source or target folder name that is not UTF-8 cannot be shown or made as
// given: it is refused by its name, never replaced by another name.
TEST_F(SplitNamesTest, NamesThatAreNotUtf8AreRefusedAsSuch) {
  const QString source = Build("names.nsf", kNames);
  // The byte 0xff occurs in no valid UTF-8 text. The path is put together as bytes, because a
  // QString could not carry that byte unchanged.
  const QByteArray badSource = QFile::encodeName(Path("")) + "m\xff.nsf";
  // A hard link gives the valid source a second name with the bad byte, so the name is the one
  // thing wrong with it.
  ASSERT_EQ(::link(QFile::encodeName(source).constData(), badSource.constData()), 0);
  const QByteArray badFolder = QFile::encodeName(Path("")) + "out\xff";
  const struct {
    const char* what;
    QByteArray source;
    QByteArray folder;
  } cases[] = {
      {"target folder", QFile::encodeName(source), badFolder},
      {"source", badSource, QFile::encodeName(Path("out"))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Raw bytes reach the program through the shell only: printf's octal escapes.
    const auto escaped = [](const QByteArray& bytes) {
      QString text;
      // The cast keeps a byte above 127 from being widened as a negative number: 0xff must come
      // out as \377, and "m" comes out as \155.
      for (const char b : bytes) text += QString::asprintf("\\%03o", static_cast<unsigned char>(b));
      return text;
    };
    // The shell receives the program as $0 and the two escaped paths as $1 and $2, and printf
    // turns them back into raw bytes. Thanks to exec the program takes the shell's place, so the
    // exit code is its own.
    const ProgramRun run =
        RunProgram("sh", {"-c", "exec \"$0\" \"$(printf \"$1\")\" \"$(printf \"$2\")\" --by single",
                          QUENDRA_SPLIT, escaped(c.source), escaped(c.folder)});
    EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
    EXPECT_THAT(run.err.toStdString(), ::testing::HasSubstr("is not valid UTF-8"));
    // The source does exist, so calling it missing would send the user looking for the wrong
    // fault.
    EXPECT_THAT(run.err.toStdString(), ::testing::Not(::testing::HasSubstr("File does not exist")));
    // The pattern also matches a folder made under a replaced form of the name, not just the one
    // asked for.
    EXPECT_EQ(QDir(Path("")).entryList({"out*"}), QStringList{});
  }
}

// Every file a split makes keeps who may open the source and says in its title
// what it holds; the sample's ACL and title (open to readers) never reach it.
TEST_F(SplitProgramTest, NewFilesTakeTheSourcesAclAndATitleForWhatTheyHold) {
  const QString source = Build(QStringLiteral("mail.nsf"), R"json({"title": "Mail of Anna Berg",
    "acl": [ {"name": "-Default-", "level": 0}, {"name": "Anna Berg/Velmora", "level": 6} ],
    "views": [ {"name": "($Inbox)", "folder": true}, {"name": "Projects", "folder": true},
               {"name": "(Open", "folder": true}, {"name": "Close)", "folder": true} ],
    "documents": [
      {"id": "d1", "created": "2015-03-01T10:00:00", "bodyBytes": 30000, "folders": ["($Inbox)"]},
      {"id": "d2", "created": "2016-03-01T10:00:00", "bodyBytes": 30000, "folders": ["($Inbox)"]},
      {"id": "d3", "created": "2019-03-01T10:00:00", "bodyBytes": 30000, "folders": ["Projects"]} ] })json");
  // A part takes one document before it reaches the limit.
  const qint64 sizeLimit =
      QFileInfo(QFileInfo(QStringLiteral(QUENDRA_SPLIT)).absolutePath() + QStringLiteral("/VelmoraSample.nsf"))
          .size() +
      20000;
  // The limit leaves 20000 bytes above the sample's size and each body has 30000, so one document
  // already passes it and three documents give three parts. Titles must be listed in the order in
  // which NsfFiles returns the files.
  const struct {
    QStringList options;
    QStringList titles;  // of the files made, by file name
  } cases[] = {
      {{"--by", "single"}, {"Mail of Anna Berg"}},
      {{"--by", "size", "--limit", QString::number(sizeLimit) + u'B'},
       {"Mail of Anna Berg (part 1)", "Mail of Anna Berg (part 2)", "Mail of Anna Berg (part 3)"}},
      // Parts the writer cuts by the file's real size are titled the same way.
      {{"--by", "size", "--limit", QString::number(sizeLimit) + u'B', "--copy-per-folder"},
       {"Mail of Anna Berg (part 1)", "Mail of Anna Berg (part 2)", "Mail of Anna Berg (part 3)"}},
      {{"--by", "date", "--range", "2015-01-01:2017-12-31", "--range", "2019-02-01:2019-03-31"},
       {"Mail of Anna Berg 20150101-20171231, 20190201-20190331"}},
      {{"--by", "year", "--range", "2015:2017", "--range", "2019:2019"},
       {"Mail of Anna Berg 2015-2017, 2019"}},
      {{"--by", "year", "--range", "2015:2017", "--range", "2019:2019", "--file-per-range"},
       {"Mail of Anna Berg 2015-2017", "Mail of Anna Berg 2019"}},
      {{"--by", "date", "--range", "2015-01-01:2017-12-31", "--range", "2019-02-01:2019-03-31",
        "--file-per-range"},
       {"Mail of Anna Berg 20150101-20171231", "Mail of Anna Berg 20190201-20190331"}},
      // A folder name in parentheses is not wrapped again; one that only starts or only
      // ends with one is.
      {{"--by", "multiple"},
       {"Mail of Anna Berg ($Inbox)", "Mail of Anna Berg ((Open)", "Mail of Anna Berg (Close))",
        "Mail of Anna Berg (Folders)", "Mail of Anna Berg (Projects)"}},
  };
  int round = 0;
  for (const auto& c : cases) {
    const std::string call = c.options.join(u' ').toStdString();
    const QString target = Path(QStringLiteral("out%1").arg(++round));
    const ProgramRun run = RunSplitProgram(QStringList{source, target, QStringLiteral("--quiet")} + c.options);
    ASSERT_EQ(run.exitCode, 0) << call << ": " << run.err.toStdString();
    QStringList titles;
    for (const QString& file : NsfFiles(target)) {
      const ProgramRun info = RunProgram(QStringLiteral(QUENDRA_NSF),
                                         {QStringLiteral("info"), target + u'/' + file, QStringLiteral("--json")});
      ASSERT_EQ(info.exitCode, 0) << call << ": " << info.err.toStdString();
      const QJsonObject object = QJsonDocument::fromJson(info.out.toUtf8()).object();
      titles.append(object.value(QStringLiteral("title")).toString());
      const QJsonArray acl = object.value(QStringLiteral("acl")).toArray();
      // The size is asserted before the entries are read by index. Exactly two entries also means
      // that none was added to the source's own.
      ASSERT_EQ(acl.size(), 2) << call << " " << file.toStdString();
      // Entries are compared by position, so the order of the source's list has to survive as
      // well.
      EXPECT_EQ(acl[0].toObject().value(QStringLiteral("name")).toString(), QStringLiteral("-Default-")) << call;
      EXPECT_EQ(acl[0].toObject().value(QStringLiteral("level")).toInt(), 0) << call;
      EXPECT_EQ(acl[1].toObject().value(QStringLiteral("name")).toString(), QStringLiteral("Anna Berg/Velmora"))
          << call;
      EXPECT_EQ(acl[1].toObject().value(QStringLiteral("level")).toInt(), 6) << call;
    }
    // Comparing whole lists checks the number of files along with their titles, so a part too many
    // or too few fails here.
    EXPECT_EQ(titles, c.titles) << call;
  }
}

// An access list that cannot be read is never passed on as an empty one (which would let
// everyone in): every part gives nobody access but "-Default-" No Access.
TEST_F(SplitProgramTest, ASourceWhoseAclCannotBeReadGivesNobodyAccess) {
  // The source gives "-Default-" level 6. A level of 0 in a part therefore cannot have been copied
  // from it and must come from the handling of the unreadable list.
  const QString source = Build(QStringLiteral("mail.nsf"), R"json({"title": "Mail",
    "acl": [ {"name": "-Default-", "level": 6}, {"name": "Anna Berg/Velmora", "level": 6} ],
    "views": [ {"name": "Inbox", "folder": true} ],
    "documents": [ {"id": "d1", "bodyBytes": 30000, "folders": ["Inbox"]},
                   {"id": "d2", "bodyBytes": 30000, "folders": ["Inbox"]} ] })json");
  // Must succeed before the split starts; with the list still readable the run would simply copy
  // it and the test would check something else.
  ASSERT_TRUE(ZeroTablePages(source, "acl"));
  const qint64 sizeLimit =
      QFileInfo(QFileInfo(QStringLiteral(QUENDRA_SPLIT)).absolutePath() + QStringLiteral("/VelmoraSample.nsf"))
          .size() +
      20000;
  const QString target = Path(QStringLiteral("out"));
  const ProgramRun run = RunSplitProgram({source, target, QStringLiteral("--quiet"), QStringLiteral("--by"),
                                          QStringLiteral("size"), QStringLiteral("--limit"),
                                          QString::number(sizeLimit) + u'B'});
  // The unreadable list does not fail the run: the documents are still split, and the restriction
  // shows in the files.
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  ASSERT_EQ(NsfFiles(target).size(), 2) << "a part per document";
  // Each part is opened, not just the first, since every new file needs its own access list.
  for (const QString& file : NsfFiles(target)) {
    const ProgramRun info =
        RunProgram(QStringLiteral(QUENDRA_NSF), {QStringLiteral("info"), target + u'/' + file, QStringLiteral("--json")});
    ASSERT_EQ(info.exitCode, 0) << file.toStdString() << ": " << info.err.toStdString();
    const QJsonArray acl = QJsonDocument::fromJson(info.out.toUtf8()).object().value(QStringLiteral("acl")).toArray();
    // One entry rules out both an empty list and a list that still names Anna Berg, and it makes
    // reading index 0 valid.
    ASSERT_EQ(acl.size(), 1) << file.toStdString() << ": " << info.out.toStdString();
    EXPECT_EQ(acl[0].toObject().value(QStringLiteral("name")).toString(), QStringLiteral("-Default-"));
    EXPECT_EQ(acl[0].toObject().value(QStringLiteral("level")).toInt(), 0);
  }
}

}  // namespace

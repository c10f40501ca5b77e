// quendra-split runs splits end to end: the built program on databases made
// by quendra-nsf, its outputs read back with quendra-nsf.
#include "manager/notes/notes_text.h"
#include "tests/support/build_database.h"
#include "tests/support/held_lock.h"
#include "tests/support/notes_fixture.h"
#include "tests/support/program_run.h"
#include "tests/support/qstring_print.h"
#include "tests/support/status_row_seen.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gmock/gmock.h>

#include <unistd.h>
#include <csignal>
#include <cstring>

using ::testing::ElementsAreArray;

namespace {

using Result = ProgramRun;

// Without a working directory the program gets an empty one, so tests that leave it out pass
// absolute paths.
Result Split(const QStringList& arguments, const QString& workingDirectory = {}) {
  return RunProgram(QStringLiteral(QUENDRA_SPLIT), arguments, workingDirectory);
}

Result Nsf(const QStringList& arguments) { return RunProgram(QStringLiteral(QUENDRA_NSF), arguments); }

// A failed run is recorded as a test failure but does not stop the caller, which then goes on with
// whatever was printed. Output that is not JSON gives a null document, whose array and object are
// empty.
QJsonDocument NsfJson(const QStringList& arguments) {
  const Result result = Nsf(arguments);
  EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
  return QJsonDocument::fromJson(result.out.toUtf8());
}

// A file that cannot be opened gives the same empty result as an empty file, so a caller for whom
// the difference matters has to check for it, as SetUp does.
QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces what the file held. True only when every byte was accepted.
bool Write(const QString& path, const QByteArray& data) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

// "id@folder,..." for every document of a database, sorted.
QStringList Contents(const QString& nsf) {
  // Each stored document gives one entry, so copies are visible: d1 filed into two folders at once
  // is a single "d1@($Inbox),Projects\2020", while two copies are "d1@($Inbox)" and
  // "d1@Projects\2020". A document in no folder ends in a bare "@". Sorting frees the expected
  // lists from the order in which documents were stored.
  QStringList contents;
  for (const QJsonValue& value : NsfJson({"docs", nsf, "--json"}).array()) {
    const QJsonObject doc = value.toObject();
    QStringList folders;
    for (const QJsonValue& folder : doc["folders"].toArray()) folders.append(folder.toString());
    contents.append(doc["fixtureId"].toString() + "@" + folders.join(','));
  }
  contents.sort();
  return contents;
}

// Entry count of a view or folder, or -1 when the database has none of that
// name (-2 when it has several).
int Entries(const QString& nsf, const QString& name) {
  // -1 doubles as the mark for "not found yet": the first match replaces it by the count, and a
  // further match finds something else there and turns it into -2, where it stays.
  int entries = -1;
  for (const QJsonValue& value : NsfJson({"info", nsf, "--json"}).object()["views"].toArray()) {
    if (value.toObject()["name"].toString() != name) continue;
    entries = entries == -1 ? value.toObject()["entries"].toInt() : -2;
  }
  return entries;
}

int DocumentCount(const QString& nsf) { return NsfJson({"info", nsf, "--json"}).object()["documents"].toInt(); }

QJsonObject ReadJson(const QString& path) { return QJsonDocument::fromJson(ReadAll(path)).object(); }

// The rows of a --json file; filtered and failed counts must be 0 here.
QList<StatusRowSeen> Rows(const QJsonObject& json) {
  // The two zero checks do not stop the caller. A test that expects failed documents has to read
  // the JSON rows itself, as TargetThatCannotBeCreated does.
  const QList<StatusRowSeen> rows = ReadJsonStatusRows(json);
  for (const StatusRowSeen& row : rows) {
    EXPECT_EQ(row.filtered, 0);
    EXPECT_EQ(row.failed, 0);
  }
  return rows;
}

// Keeps the order of the rows, so that callers can check the order of the folders as well as their
// names.
QStringList FolderNames(const QJsonObject& json) {
  QStringList names;
  for (const QJsonValue& value : json["rows"].toArray()) names.append(value.toObject()["folderName"].toString());
  return names;
}

// System and user folders, nested ones of the same text, names that files
// cannot hold, a document in two folders, one in none.
const QByteArray kMail = R"json({
  "title": "Mail",
  "views": [
    {"name": "($Inbox)", "folder": true, "designRefresh": true, "columns": 7},
    {"name": "Projects\\2020", "folder": true},
    {"name": "A\\Sub", "folder": true}, {"name": "B\\Sub", "folder": true},
    {"name": "Q1: <Plan>", "folder": true},
    {"name": "In/Out?", "folder": true},
    {"name": "($All)", "designRefresh": true} ],
  "documents": [
    {"id": "d1", "folders": ["($Inbox)", "Projects\\2020"]},
    {"id": "d2", "folders": ["($Inbox)"]},
    {"id": "d3", "folders": ["A\\Sub"]},
    {"id": "d4", "folders": ["B\\Sub", "Q1: <Plan>"]},
    {"id": "d5", "folders": ["In/Out?"]},
    {"id": "d6"} ] })json";

// Every item of kMail's tree that gets a row, in tree order, with its
// entries; "($All)" is skipped.
const std::vector<std::pair<QString, int>> kMailRows = {
    {"($Inbox)", 2},          {"Folders", 0},
    {"Folders\\A", 0},        {"Folders\\A\\Sub", 1},
    {"Folders\\B", 0},        {"Folders\\B\\Sub", 1},
    {"Folders\\In/Out?", 1},  {"Folders\\Projects", 0},
    {"Folders\\Projects\\2020", 1}, {"Folders\\Q1: <Plan>", 1},
};

// Gives each test a freshly built mail.nsf in its own folder and checks afterwards that the split
// left it alone. A test that needs another source builds or copies it beside this one and has to
// check that file itself.
class SplitCommandTest : public NotesTest {
 protected:
  // A fatal failure inside BuildDatabase returns only from that helper; the macro around the call
  // makes it end SetUp too. The bytes must not be empty, because ReadAll also returns nothing for
  // a file it cannot open, and the comparison in TearDown would then prove nothing.
  void SetUp() override {
    NotesTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(BuildDatabase(Session(), kMail, Path("mail.nsf")));
    sourceBytes_ = ReadAll(Path("mail.nsf"));
    ASSERT_FALSE(sourceBytes_.isEmpty());
  }
  void TearDown() override {
    // Compared inside EXPECT_TRUE, so that a difference prints the short message and not two whole
    // databases.
    EXPECT_TRUE(ReadAll(Path("mail.nsf")) == sourceBytes_) << "the source changed";
    NotesTest::TearDown();
  }

  // Only names ending in .nsf are listed, so run.json or a journal beside the databases does not
  // disturb the comparison.
  QStringList NsfFiles(const QString& folder) const {
    return QDir(folder).entryList({"*.nsf"}, QDir::Files, QDir::Name);
  }

  QByteArray sourceBytes_;
};

// The target folder is the source's own folder, which forces a second name, and --copy-per-folder
// makes one copy for each folder a document lies in.
TEST_F(SplitCommandTest, SingleFileBesideTheSourceHoldsEveryFolder) {
  const Result run = Split({Path("mail.nsf"), dir_.path(), "--by", "single", "--copy-per-folder", "--json",
                            Path("run.json")});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  EXPECT_TRUE(run.out.endsWith("Process completed successfully.\n")) << run.out.toStdString();

  // The source itself is mail.nsf, so the target is mail1.nsf.
  const QString target = Path("mail1.nsf");
  // Every row names the same file, and both of its counts are the number of entries, since nothing
  // is filtered out or fails.
  QList<StatusRowSeen> expected;
  for (const auto& [folder, count] : kMailRows) expected.push_back({target, folder, count, count, 0, 0, "Completed"});
  const QJsonObject json = ReadJson(Path("run.json"));
  // ElementsAreArray compares length and order as well, so a missing, additional or misplaced row
  // fails.
  EXPECT_THAT(Rows(json), ElementsAreArray(expected));
  EXPECT_EQ(json["operation"].toString(), "Split NSF Seleted Folder in Single NSF");
  EXPECT_EQ(json["source"].toString(), Path("mail.nsf"));
  EXPECT_EQ(json["targetFolder"].toString(), dir_.path());
  EXPECT_FALSE(json["stopped"].toBool());

  EXPECT_EQ(NsfFiles(dir_.path()), (QStringList{"mail.nsf", "mail1.nsf"}));
  // d1 lies in two ticked folders: copied once for each.
  EXPECT_EQ(Contents(target), (QStringList{"d1@($Inbox)", "d1@Projects\\2020", "d2@($Inbox)", "d3@A\\Sub",
                                           "d4@B\\Sub", "d4@Q1: <Plan>", "d5@In/Out?"}));
  // Levels without documents of their own still become folders, named by their last part. 0 means
  // present and empty; a missing one would give -1.
  for (const char* empty : {"Folders", "A", "B", "Projects"}) EXPECT_EQ(Entries(target, empty), 0) << empty;
  // Had the split added a second ($Inbox) instead of using the one already there, Entries would
  // return -2.
  EXPECT_EQ(Entries(target, "($Inbox)"), 2) << "the sample's own ($Inbox) receives the documents";
}

// Without --folder every item of the tree is ticked, so each row of kMailRows gets a file, also
// the levels that hold no documents.
TEST_F(SplitCommandTest, MultipleFilesOneFolderEach) {
  const QString out = Path("out");
  const Result run = Split({Path("mail.nsf"), out, "--by", "multiple", "--json", Path("run.json")});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();

  // In the order of kMailRows, because the loop below pairs them by index. A name is the folder's
  // last level, an underscore and the source's base name; characters a file name cannot hold are
  // dropped, so "In/Out?" gives InOut_mail.nsf. A\Sub and B\Sub both come to Sub_mail.nsf, and the
  // later one gets the counter 1.
  const QStringList files = {"($Inbox)_mail.nsf", "Folders_mail.nsf", "A_mail.nsf",       "Sub_mail.nsf",
                             "B_mail.nsf",        "Sub_mail1.nsf",    "InOut_mail.nsf",   "Projects_mail.nsf",
                             "2020_mail.nsf",     "Q1 Plan_mail.nsf"};
  QList<StatusRowSeen> expected;
  for (std::size_t i = 0; i < kMailRows.size(); ++i) {
    const auto& [folder, count] = kMailRows[i];
    expected.push_back({out + "/" + files[static_cast<qsizetype>(i)], folder, count, count, 0, 0, "Completed"});
  }
  EXPECT_THAT(Rows(ReadJson(Path("run.json"))), ElementsAreArray(expected));
  // The folder listing comes sorted by name while files follows the tree, so a sorted copy is
  // compared.
  QStringList sorted = files;
  sorted.sort();
  EXPECT_EQ(NsfFiles(out), sorted);

  // Each file holds its folder under its Notes name, whatever its file name.
  const struct {
    const char* file;
    QStringList contents;
  } holdings[] = {
      {"($Inbox)_mail.nsf", {"d1@($Inbox)", "d2@($Inbox)"}},
      {"Sub_mail.nsf", {"d3@A\\Sub"}},
      {"Sub_mail1.nsf", {"d4@B\\Sub"}},
      {"Q1 Plan_mail.nsf", {"d4@Q1: <Plan>"}},
      {"InOut_mail.nsf", {"d5@In/Out?"}},
      {"2020_mail.nsf", {"d1@Projects\\2020"}},
      {"Folders_mail.nsf", {}},
  };
  for (const auto& h : holdings) EXPECT_EQ(Contents(out + "/" + h.file), h.contents) << h.file;
  EXPECT_EQ(Entries(out + "/Folders_mail.nsf", "Folders"), 0);
  EXPECT_EQ(Entries(out + "/Q1 Plan_mail.nsf", "Q1: <Plan>"), 1);
  // The file for B\Sub must not hold the other folder of the same last name.
  EXPECT_EQ(Entries(out + "/Sub_mail1.nsf", "A\\Sub"), -1);
}

TEST_F(SplitCommandTest, TargetNamesAreMadeUniqueAndValid) {
  const QString out = Path("out");
  ASSERT_TRUE(QDir().mkpath(out));
  // A long target folder: the base name is cut to 239 - folder - extension
  // characters before a counter is tried.
  const QString longFolder = Path(QString(150, u't'));
  const QString longBase = QString(100, u'L');
  const QString cut = longBase.left(239 - longFolder.size() - 3);
  ASSERT_TRUE(QDir().mkpath(longFolder));
  ASSERT_TRUE(Write(longFolder + "/" + cut + ".nsf", "existing"));
  ASSERT_TRUE(Write(out + "/mail.nsf", "first"));
  ASSERT_TRUE(Write(out + "/mail1.nsf", "second"));
  ASSERT_TRUE(QFile::copy(Path("mail.nsf"), Path("*?:.nsf")));
  ASSERT_TRUE(QFile::copy(Path("mail.nsf"), Path(longBase + ".nsf")));

  const struct {
    QString source;
    QString folder;
    QString target;
  } cases[] = {
      {Path("mail.nsf"), dir_.path(), Path("mail1.nsf")},
      {Path("mail.nsf"), out, out + "/mail2.nsf"},
      {Path("*?:.nsf"), out, out + "/Unknown.nsf"},
      {Path(longBase + ".nsf"), longFolder, longFolder + "/" + cut + "1.nsf"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target.toStdString());
    const Result run = Split({c.source, c.folder, "--by", "single", "--folder", "($Inbox)",
                              "--quiet", "--json", Path("run.json")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_THAT(Rows(ReadJson(Path("run.json"))),
                ElementsAreArray({StatusRowSeen{c.target, "($Inbox)", 2, 2, 0, 0, "Completed"}}));
    EXPECT_EQ(Contents(c.target), (QStringList{"d1@($Inbox)", "d2@($Inbox)"}));
  }
  EXPECT_EQ(ReadAll(out + "/mail.nsf"), "first");
  EXPECT_EQ(ReadAll(out + "/mail1.nsf"), "second");
  EXPECT_EQ(ReadAll(longFolder + "/" + cut + ".nsf"), "existing");
}

TEST_F(SplitCommandTest, FolderOptionsTickItemsAndTheirSubfolders) {
  const struct {
    QStringList options;
    QStringList rows;
  } cases[] = {
      {{"--folder", "Folders\\A"}, {"Folders\\A", "Folders\\A\\Sub"}},
      {{"--folder", "Folders\\A", "--no-subfolders"}, {"Folders\\A"}},
      {{"--folder", "Folders\\Projects\\2020", "--folder", "($Inbox)"},
       {"($Inbox)", "Folders\\Projects\\2020"}},
      {{"--folder", "Folders", "--no-subfolders"}, {"Folders"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.options.join(' ').toStdString());
    const QString out = Path("out");
    QDir(out).removeRecursively();
    const Result run =
        Split(QStringList{Path("mail.nsf"), out, "--by", "single", "--quiet", "--json", Path("run.json")} + c.options);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(FolderNames(ReadJson(Path("run.json"))), c.rows);
  }

  const Result unknown = Split({Path("mail.nsf"), Path("out2"), "--by", "single", "--folder", "Folders\\Nope"});
  EXPECT_EQ(unknown.exitCode, 1);
  EXPECT_TRUE(unknown.err.contains("\"Folders\\Nope\"")) << unknown.err.toStdString();
  EXPECT_TRUE(unknown.out.isEmpty());
  EXPECT_FALSE(QFileInfo::exists(Path("out2")));
}

// The source page's and the operation page's refusals, each with its text
// and exit code 1 before anything is made.
TEST_F(SplitCommandTest, RefusesWhatTheOperationPageRefuses) {
  // The first database has a title but no folder that could be ticked. The second has only a blank
  // for a title, which is refused as an incorrect format.
  ASSERT_NO_FATAL_FAILURE(BuildDatabase(Session(), R"({"title": "Empty"})", Path("empty.nsf")));
  ASSERT_NO_FATAL_FAILURE(BuildDatabase(Session(), R"({"title": " "})", Path("untitled.nsf")));
  // Programs copied away from the sample: GetAppDirectory is where the program lies.
  for (const char* folder : {"nosample", "badsample"}) {
    // Each folder gets its own copy of the program, which looks for the sample beside itself:
    // nosample has none, and badsample gets a text file under the sample's name.
    ASSERT_TRUE(QDir().mkpath(Path(folder)));
    const QString copy = Path(folder) + "/quendra-split";
    ASSERT_TRUE(QFile::copy(QStringLiteral(QUENDRA_SPLIT), copy));
    // The copy needs the original's permissions, the right to execute among them, or it could not
    // be started.
    ASSERT_TRUE(QFile::setPermissions(copy, QFile::permissions(QStringLiteral(QUENDRA_SPLIT))));
  }
  ASSERT_TRUE(Write(Path("badsample/VelmoraSample.nsf"), "not a database"));

  const QString out = Path("out");
  // The expected message is compared as a whole, so the order of the checks matters where a call
  // could fail in several ways. A target folder of one blank counts as none given. The false
  // sample serves twice: as the sample of the copied program and, further down, as the source.
  const struct {
    QString program;
    QStringList arguments;
    QString message;
  } cases[] = {
      {QUENDRA_SPLIT, {Path("mail.nsf"), "", "--by", "single"}, "Please select the folder path."},
      {QUENDRA_SPLIT, {Path("mail.nsf"), " ", "--by", "multiple"}, "Please select the folder path."},
      {QUENDRA_SPLIT, {Path("empty.nsf"), out, "--by", "single"}, "Please select at least one folder from folder list."},
      {Path("nosample/quendra-split"), {Path("mail.nsf"), out, "--by", "single"},
       "Sample File dosen't exist please reinstall the software."},
      {Path("nosample/quendra-split"), {Path("mail.nsf"), out, "--by", "multiple"},
       "Sample File dosen't exist please reinstall the software."},
      {Path("badsample/quendra-split"), {Path("mail.nsf"), out, "--by", "single"},
       NotesErrorText(LNERR_NOT_A_DATABASE)},
      {QUENDRA_SPLIT, {Path("missing.nsf"), out, "--by", "single"},
       NotesErrorText(LNERR_FILE_NOT_FOUND)},
      {QUENDRA_SPLIT, {Path("badsample/VelmoraSample.nsf"), out, "--by", "multiple"},
       NotesErrorText(LNERR_NOT_A_DATABASE)},
      {QUENDRA_SPLIT, {Path("untitled.nsf"), out, "--by", "single"},
       "\"" + Path("untitled.nsf") + "\" Incorrect File Format."},
      {QUENDRA_SPLIT, {Path("mail.nsf"), out, "--by", "single", "--folder", "Folders\\Nope"},
       "No folder \"Folders\\Nope\" in the source database (see quendra-split --tree)."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE((c.program + " " + c.arguments.join(' ')).toStdString());
    // Asking for --json each time lets the test see that a refused run writes no result file
    // either.
    const Result run = RunProgram(c.program, c.arguments + QStringList{"--json", Path("run.json")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, c.message + "\n");
    EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
    EXPECT_FALSE(QFileInfo::exists(out));
    EXPECT_FALSE(QFileInfo::exists(Path("run.json")));
  }
  EXPECT_EQ(ReadAll(Path("badsample/VelmoraSample.nsf")), "not a database");
}

// The parent folder "missing" does not exist and is not made, so no target can be opened. The two
// ways of splitting report this differently: as an error of the whole run, or row by row.
TEST_F(SplitCommandTest, TargetThatCannotBeCreated) {
  // Only the last level of a target folder is ever created.
  const QString out = Path("missing/out");
  const Result single = Split({Path("mail.nsf"), out, "--by", "single", "--json", Path("single.json")});
  EXPECT_EQ(single.exitCode, 1) << "the run copied nothing";
  EXPECT_TRUE(single.err.startsWith("quendra-split: ")) << single.err.toStdString();
  EXPECT_FALSE(single.out.contains("Process completed successfully.")) << single.out.toStdString();
  // Without its one target file the run never reaches a folder, so the JSON is written but has no
  // rows.
  EXPECT_TRUE(Rows(ReadJson(Path("single.json"))).empty());

  // One file per folder: each folder whose file cannot be made gets a row
  // with its documents failed and the reason, and the run ends with exit 4.
  const Result multiple = Split({Path("mail.nsf"), out, "--by", "multiple", "--json", Path("multiple.json")});
  // Standard error stays empty here, because the reasons stand in the rows. The 7 failed items are
  // the entries of all folders: 2 in ($Inbox) and 1 each in A\Sub, B\Sub, In/Out?, 2020 and Q1:
  // <Plan>. d1 and d4 count twice, and d6, which lies in no folder, does not count.
  EXPECT_EQ(multiple.exitCode, 4) << multiple.err.toStdString();
  EXPECT_TRUE(multiple.err.isEmpty()) << multiple.err.toStdString();
  EXPECT_TRUE(multiple.out.endsWith(
      "Process completed with 7 failed items: see the \"Failed Items\" column.\n"))
      << multiple.out.toStdString();
  // Read directly, because Rows expects every failed count to be 0.
  const QJsonArray rows = ReadJson(Path("multiple.json"))["rows"].toArray();
  // Checked with ASSERT, since the loop uses the row number as an index into kMailRows.
  ASSERT_EQ(rows.size(), static_cast<qsizetype>(kMailRows.size()));
  for (qsizetype i = 0; i < rows.size(); ++i) {
    const QJsonObject row = rows[i].toObject();
    const auto& [folder, count] = kMailRows[static_cast<std::size_t>(i)];
    EXPECT_EQ(row["folderName"].toString(), folder);
    // A level without documents has 0 items and 0 failed ones, yet its status still gives the
    // reason.
    EXPECT_EQ(row["itemCount"].toInt(), count) << folder.toStdString();
    EXPECT_EQ(row["failed"].toInt(), count) << folder.toStdString();
    EXPECT_TRUE(row["status"].toString().startsWith("Target not created: ")) << folder.toStdString();
  }
  EXPECT_FALSE(QFileInfo::exists(Path("missing")));
}

TEST_F(SplitCommandTest, RelativePathsAndTheReport) {
  const Result run = Split({"mail.nsf", "out", "--by", "multiple", "--folder", "Folders\\A", "--folder", "Folders\\Q1: <Plan>",
                            "--quiet", "--json", "run.json", "--report", "report.html"},
                           dir_.path());
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  EXPECT_TRUE(run.out.isEmpty()) << "--quiet prints no table";

  const QString out = Path("out");
  const QJsonObject json = ReadJson(Path("run.json"));
  EXPECT_EQ(json["source"].toString(), Path("mail.nsf"));
  EXPECT_EQ(json["targetFolder"].toString(), out);
  EXPECT_EQ(NsfFiles(out), (QStringList{"A_mail.nsf", "Q1 Plan_mail.nsf", "Sub_mail.nsf"}));

  const QByteArray report = ReadAll(Path("report.html"));
  ASSERT_TRUE(report.startsWith("\xEF\xBB\xBF<HTML>\r\n\r<body>\r\n\r<h2 align=\"center\">Split NSF File on \""))
      << report.left(120).toStdString();
  const QString text = QString::fromUtf8(report);
  const QString headers = QStringLiteral("</h2>\r\n\r<h3>Source NSF File: \"%1\"</h3>\r\n\r<h3>Target Folder: \"%2\"</h3>"
                                         "\r\n\r<h3>Split NSF Seleted Folder in Multiple NSF</h3>\r\n\r")
                              .arg(Path("mail.nsf"), out);
  EXPECT_TRUE(text.contains(headers)) << text.toStdString();
  // One heading and one table per target file, in the order of the rows.
  const QStringList headings = {out + "/A_mail.nsf", out + "/Sub_mail.nsf",
                                out + "/Q1 Plan_mail.nsf"};
  qsizetype from = 0;
  for (const QString& heading : headings) {
    const qsizetype at = text.indexOf("<h4>" + heading + "</h4><table border=1>", from);
    EXPECT_GT(at, from) << heading.toStdString();
    from = std::max(at, from);
  }
  EXPECT_EQ(text.count("<h4>"), 3);
  EXPECT_EQ(text.count("<table border=1>"), 3);
  EXPECT_TRUE(text.contains("<td style = \"padding-left:10px\">Folders\\Q1: &lt;Plan&gt;</td>"));
  EXPECT_TRUE(text.endsWith("</table>\r\n\r</body>"));
}

// By default, and with --copy-per-folder --one-copy, a target file holds a
// document of several ticked folders once, filed into each; the rows count
// as with --copy-per-folder alone, which copies it for each folder.
TEST_F(SplitCommandTest, OneCopyFilesADocumentOfSeveralFoldersOnce) {
  const QStringList once = {"d1@($Inbox),Projects\\2020", "d2@($Inbox)", "d3@A\\Sub", "d4@B\\Sub,Q1: <Plan>",
                            "d5@In/Out?"};
  const QStringList twice = {"d1@($Inbox)", "d1@Projects\\2020", "d2@($Inbox)", "d3@A\\Sub",
                             "d4@B\\Sub", "d4@Q1: <Plan>", "d5@In/Out?"};
  const struct {
    QStringList options;
    QStringList contents;
  } cases[] = {
      {{"--by", "single"}, once},
      {{"--by", "single", "--copy-per-folder", "--one-copy"}, once},
      {{"--by", "single", "--copy-per-folder"}, twice},
      {{"--by", "year", "--range", "1900:2100", "--copy-per-folder", "--one-copy"}, once},
      {{"--by", "year", "--range", "1900:2100", "--one-copy"}, once},
  };
  int round = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.options.join(' ').toStdString());
    const QString out = Path(QStringLiteral("out%1").arg(++round));
    const Result run = Split(QStringList{Path("mail.nsf"), out, "--json", Path("run.json")} + c.options);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QString target = out + "/mail.nsf";
    QList<StatusRowSeen> expected;
    for (const auto& [folder, count] : kMailRows)
      expected.push_back({target, folder, count, count, 0, 0, "Completed"});
    EXPECT_THAT(Rows(ReadJson(Path("run.json"))), ElementsAreArray(expected));
    EXPECT_EQ(Contents(target), c.contents);
    EXPECT_EQ(Entries(target, "($Inbox)"), 2);
    EXPECT_EQ(Entries(target, "Q1: <Plan>"), 1);
  }

  // One file per folder: nothing to share, the same files as without it.
  const Result multiple =
      Split({Path("mail.nsf"), Path("multi"), "--by", "multiple", "--copy-per-folder", "--one-copy"});
  ASSERT_EQ(multiple.exitCode, 0) << multiple.err.toStdString();
  EXPECT_EQ(Contents(Path("multi/2020_mail.nsf")), QStringList{"d1@Projects\\2020"});
  EXPECT_EQ(Contents(Path("multi/($Inbox)_mail.nsf")), (QStringList{"d1@($Inbox)", "d2@($Inbox)"}));
}

// A view of the target selects its documents itself: a copy for it is saved,
// not filed, and counted processed; by default, and with --one-copy, the
// copy made for a folder stands for it too.
TEST_F(SplitCommandTest, CopiesForATargetViewAreSavedAndCounted) {
  // Both documents lie in Inbox and are also selected by the calendar view, so each is met twice
  // during the split.
  ASSERT_NO_FATAL_FAILURE(BuildDatabase(Session(), R"json({"title": "Cal",
    "views": [ {"name": "($Calendar)", "calendar": true}, {"name": "Inbox", "folder": true} ],
    "documents": [ {"id": "c1", "folders": ["Inbox"]}, {"id": "c2", "folders": ["Inbox"]} ] })json",
                                        Path("cal.nsf")));
  const struct {
    const char* out;
    QStringList options;
    bool oneCopy;
  } cases[] = {
      {"twice", {"--copy-per-folder"}, false},
      {"once", {"--copy-per-folder", "--one-copy"}, true},
      {"default", {}, true},
  };
  for (const auto& [name, options, oneCopy] : cases) {
    SCOPED_TRACE(name);
    const QString out = Path(name);
    const QStringList arguments =
        QStringList{Path("cal.nsf"), out, "--by", "single", "--json", Path("run.json")} + options;
    const Result run = Split(arguments);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.endsWith("Process completed successfully.\n")) << run.out.toStdString();
    // Rows without items, such as a level that only groups folders, are left out, so that just the
    // view and the folder remain.
    std::vector<int> processed;
    for (const StatusRowSeen& row : Rows(ReadJson(Path("run.json")))) {
      if (row.itemCount > 0) processed.push_back(row.processed);
    }
    EXPECT_EQ(processed, (std::vector<int>{2, 2})) << "($Calendar) and Inbox";
    // Two documents for each of two rows make 4 when every row gets its own copy, and 2 when the
    // copies are shared.
    EXPECT_EQ(DocumentCount(out + "/cal.nsf"), oneCopy ? 2 : 4);
    // 2 in every case: the copies saved for the view must not turn up in the folder.
    EXPECT_EQ(Entries(out + "/cal.nsf", "Inbox"), 2);
  }
}

// Ctrl+C, and SIGTERM or SIGHUP as a session or service manager sends them:
// the current document completes, its row reads stopped, nothing later runs.
TEST_F(SplitCommandTest, InterruptStopsLikeStopAnsweredYes) {
  const QString big = Path("big.nsf");
  // 2500 documents with attachments of 20000 bytes make the split last long enough to be
  // interrupted midway. The fixed seed gives the same database in each run.
  const Result generated = Nsf({"generate", big, "--docs", "2500", "--seed", "7", "--folders", "2",
                                "--body-bytes", "2000", "--attachment-bytes", "20000"});
  ASSERT_EQ(generated.exitCode, 0) << generated.err.toStdString();
  // TearDown looks only at mail.nsf, so this test keeps the bytes of its own source for the check
  // at the end.
  const QByteArray bigBytes = ReadAll(big);
  // Listed in the order of the tree, because the rows are compared with this list by index.
  const QStringList folders = {"($Drafts)", "($Inbox)", "($Sent)", "($Trash)"};
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(::strsignal(signal));
    const QString out = Path(QStringLiteral("out%1").arg(signal));
    const QString jsonPath = out + ".json";
    QStringList arguments = {big, out, "--by", "single", "--json", jsonPath};
    for (const QString& folder : folders) arguments += QStringList{"--folder", folder};

    QProcess process;
    process.start(QStringLiteral(QUENDRA_SPLIT), arguments);
    ASSERT_TRUE(process.waitForStarted());
    const QString target = out + "/big.nsf";
    // Once the target has grown past the first folder's share, interrupt.
    QDeadlineTimer deadline(120000);
    // Waiting up to 10 ms for the end of the program also paces the loop, and leaves it early when
    // the split has already finished.
    while (QFileInfo(target).size() < 3'000'000 && !deadline.hasExpired()) {
      if (process.waitForFinished(10)) break;
    }
    // Has to come before the signal: processId is 0 once the program has ended, and kill with 0
    // would signal the test's own process group.
    ASSERT_EQ(process.state(), QProcess::Running)
        << "the split ended before it could be interrupted";
    ASSERT_EQ(::kill(static_cast<pid_t>(process.processId()), signal), 0);
    ASSERT_TRUE(process.waitForFinished(300000));
    // A normal exit shows that the program handled the signal and ended by itself, instead of
    // being killed by it.
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 3) << process.readAllStandardError().toStdString();
    EXPECT_TRUE(
        QString::fromUtf8(process.readAllStandardOutput()).endsWith("Process stoped by user.\n"));

    const QJsonObject json = ReadJson(jsonPath);
    EXPECT_TRUE(json["stopped"].toBool());
    const QList<StatusRowSeen> rows = Rows(json);
    ASSERT_FALSE(rows.empty());
    // At least one of the four folders must have no row, which shows that the run ended early.
    ASSERT_LT(rows.size(), folders.size()) << "a later folder still ran";
    int processed = 0;
    for (qsizetype i = 0; i < rows.size(); ++i) {
      EXPECT_EQ(rows[i].folderName, folders[i]);
      // Only the last row can be the interrupted one; those before it must be complete, with all
      // their items processed.
      EXPECT_EQ(rows[i].status, i + 1 == rows.size() ? "Process stoped by user." : "Completed");
      if (i + 1 < rows.size()) {
        EXPECT_EQ(rows[i].processed, rows[i].itemCount);
      }
      processed += rows[i].processed;
    }
    // Some items of the stopped folder must be left over; if the signal arrived just as a folder
    // was finished, this would fail.
    EXPECT_LT(rows.back().processed, rows.back().itemCount);
    // No journal left: the target opens without a recover.
    EXPECT_FALSE(QFileInfo::exists(target + "-journal"));
    // The rows must not claim more or less than was stored. The sum works only while no document
    // lies in two of these folders, because such a document would be stored once but counted in
    // both rows.
    EXPECT_EQ(DocumentCount(target), processed);
  }
  EXPECT_TRUE(ReadAll(big) == bigBytes);
}

// Ctrl+C in the first moments, before the run: while the source is still
// being opened (another program's lock on it keeps the open waiting), the
// program ends as stopped and makes no target; the JSON asked for says so.
TEST_F(SplitCommandTest, InterruptWhileTheSourceOpensStopsAndMakesNothing) {
  const QString source = QFileInfo(Path("mail.nsf")).canonicalFilePath();
  HeldLock lock(source);
  ASSERT_TRUE(lock.Held());

  QProcess process;
  process.start(QStringLiteral(QUENDRA_SPLIT),
                {source, Path("out"), "--by", "single", "--json", Path("run.json")});
  ASSERT_TRUE(process.waitForStarted());
  const QDir fds(QStringLiteral("/proc/%1/fd").arg(process.processId()));
  const auto opened = [&] {
    for (const QString& fd : fds.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot))
      if (QFile::symLinkTarget(fds.filePath(fd)) == source) return true;
    return false;
  };
  // The open waits for the lock up to ten seconds.
  const QDeadlineTimer deadline(8000);
  while (!opened() && !deadline.hasExpired()) {
    if (process.waitForFinished(1)) break;
  }
  ASSERT_EQ(process.state(), QProcess::Running) << process.readAllStandardError().toStdString();
  ASSERT_FALSE(deadline.hasExpired()) << "the source was not opened in time";
  ASSERT_EQ(::kill(static_cast<pid_t>(process.processId()), SIGINT), 0);
  lock.Release();

  ASSERT_TRUE(process.waitForFinished(120000));
  EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(process.exitCode(), 3) << process.readAllStandardError().toStdString();
  EXPECT_FALSE(QFileInfo::exists(Path("out")));
  QFile json(Path("run.json"));
  ASSERT_TRUE(json.open(QIODevice::ReadOnly));
  const QJsonObject summary = QJsonDocument::fromJson(json.readAll()).object();
  EXPECT_TRUE(summary.value("stopped").toBool());
  EXPECT_TRUE(summary.value("rows").toArray().isEmpty());
}

}  // namespace

// GNU's --version: one line naming the program, the package and its version, exit 0; both
// programs of the package say the same version.
TEST(VersionTest, BothProgramsPrintTheirVersion) {
  // The first group is the program's name and the second the version, which needs at least two
  // numbers, as in 1.0. The anchors and the single newline allow no second line.
  const QRegularExpression line(
      QStringLiteral("^(quendra-[a-z]+) \\(Velmora Quendra\\) ([0-9]+(\\.[0-9]+)+)\n$"));
  QStringList versions;
  for (const auto& [program, name] : {std::pair{QUENDRA_SPLIT, "quendra-split"},
                                      std::pair{QUENDRA_NSF, "quendra-nsf"}}) {
    const Result run = RunProgram(QString::fromUtf8(program), {QStringLiteral("--version")});
    EXPECT_EQ(run.exitCode, 0) << name;
    const QRegularExpressionMatch match = line.match(run.out);
    // An ASSERT, so that versions gets one entry from each program before the two are compared.
    ASSERT_TRUE(match.hasMatch()) << run.out.toStdString();
    EXPECT_EQ(match.captured(1), QString::fromUtf8(name));
    versions << match.captured(2);
    EXPECT_TRUE(run.err.isEmpty());
  }
  EXPECT_EQ(versions.first(), versions.last());
}

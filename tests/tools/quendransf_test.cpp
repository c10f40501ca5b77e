// quendra-nsf end to end: the built program on real files.
#include "tests/support/damaged_pages.h"
#include "tests/support/killed_writer.h"
#include "tests/support/program_run.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <vector>

namespace {

using Result = ProgramRun;

// Runs the built program as a child process and waits for it. A crash or a timeout comes back as
// exit code -1, so a test that expects 1 or 2 also shows that the program ended in an orderly way.
Result Nsf(const QStringList& arguments) { return RunProgram(QStringLiteral(QUENDRA_NSF), arguments); }

// For calls that must succeed with JSON on standard output. The checks are EXPECTs, which a
// function with a return value can use. After a failure the caller still gets a document, and a
// null one turns into an empty object or array, so the lookups that follow fail without crashing.
QJsonDocument Json(const QStringList& arguments) {
  const Result result = Nsf(arguments);
  EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(result.out.toUtf8(), &error);
  EXPECT_EQ(error.error, QJsonParseError::NoError) << result.out.toStdString();
  return document;
}

// A file that cannot be opened and an empty file both give an empty array.
QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces what the file held. The QFile closes at the end of the function, which flushes the data
// before a child process reads it. A failed ASSERT returns from this function and not from the
// test that called it.
void Write(const QString& path, const QByteArray& data) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(data);
}

// Looks an entry up by the text under `key`, so the tests do not depend on the order in which the
// program lists things; the first match wins. Without a match the test is marked as failed and an
// empty object comes back, whose fields read as 0, false or empty text.
QJsonObject ByName(const QJsonArray& array, const QString& key, const QString& name) {
  for (const QJsonValue& value : array) {
    if (value.toObject().value(key).toString() == name) return value.toObject();
  }
  ADD_FAILURE() << "no " << name.toStdString();
  return {};
}

// The description that `build` turns into a database. The raw string needs its `json` delimiter
// because names such as "($Inbox)" contain the two characters that would end a plain raw string.
// Backslashes reach the JSON as written, where the doubled one stands for a single one: the folder
// is Projects\2020. The tests below count on these values: d1 is in two folders, d2 has a form but
// no folder and a date outside the calendar, and d3 has a time without a date.
const QByteArray kFixture = R"json({
  "title": "Mail of A. User",
  "acl": [ {"name": "-Default-", "level": 2}, {"name": "LocalDomainServers", "level": 6} ],
  "views": [
    {"name": "($Inbox)", "folder": true, "designRefresh": true, "columns": 7},
    {"name": "Projects\\2020", "folder": true},
    {"name": "($Calendar)", "calendar": true, "style": 1, "designRefresh": true, "columns": 0,
     "forms": ["Appointment"]},
    {"name": "All"} ],
  "documents": [
    {"id": "d1", "subject": "Hello", "created": "2019-12-31T23:30:00", "zone": -3005, "dst": true,
     "bodyBytes": 2048, "attachments": [ {"name": "a.bin", "bytes": 100000} ],
     "items": { "From": "x", "Count": 3, "SendTo": ["a", "b"] }, "folders": ["($Inbox)", "Projects\\2020"]},
    {"id": "d2", "form": "Appointment", "subject": "Odd date",
     "created": {"year": 1949, "month": 13, "day": 32, "hour": 24, "minute": 61, "second": 60, "hundredths": 99}},
    {"id": "d3", "created": {"hour": 10, "minute": 5}} ] })json";

// Each test gets an object of its own, and with it an empty temporary folder, so the same file
// names can be used again in every test.
class QuendraNsfTest : public ::testing::Test {
 protected:
  QString Path(const QString& name) const { return dir_.filePath(name); }
  // Leaves description.json beside a.nsf, and later steps build from it again. A failed build is
  // reported here, but the path is returned all the same.
  QString BuildFixture() {
    Write(Path(QStringLiteral("description.json")), kFixture);
    const Result built = Nsf({QStringLiteral("build"), Path(QStringLiteral("description.json")),
                              Path(QStringLiteral("a.nsf"))});
    EXPECT_EQ(built.exitCode, 0) << built.err.toStdString();
    return Path(QStringLiteral("a.nsf"));
  }
  // Removes the folder with everything in it when the test's object is destroyed.
  QTemporaryDir dir_;
};

TEST_F(QuendraNsfTest, BuildThenInfoShowsDesignAndAcl) {
  const QString nsf = BuildFixture();
  const QJsonObject info = Json({QStringLiteral("info"), nsf, QStringLiteral("--json")}).object();
  EXPECT_EQ(info.value(QStringLiteral("title")).toString(), QStringLiteral("Mail of A. User"));
  EXPECT_EQ(info.value(QStringLiteral("documents")).toInt(), 3);

  const QJsonArray views = info.value(QStringLiteral("views")).toArray();
  EXPECT_EQ(views.size(), 4);
  // What the fixture must turn into. A view described without "columns" gets 1, while an explicit
  // 0 stays 0. The entries follow from the documents: d1 is filed in both folders, the calendar
  // takes d2 by its form Appointment, and All lists the three documents.
  const struct {
    const char* name;
    bool folder, calendar;
    int style;
    bool designRefresh;
    int columns, entries;
  } expected[] = {{"($Inbox)", true, false, 0, true, 7, 1},
                  {"Projects\\2020", true, false, 0, false, 1, 1},
                  {"($Calendar)", false, true, 1, true, 0, 1},
                  {"All", false, false, 0, false, 1, 3}};
  // The name goes into each message, since the loop would otherwise not tell which view failed.
  for (const auto& e : expected) {
    const QJsonObject view = ByName(views, QStringLiteral("name"), QString::fromUtf8(e.name));
    EXPECT_EQ(view.value(QStringLiteral("folder")).toBool(), e.folder) << e.name;
    EXPECT_EQ(view.value(QStringLiteral("calendar")).toBool(), e.calendar) << e.name;
    EXPECT_EQ(view.value(QStringLiteral("style")).toInt(), e.style) << e.name;
    EXPECT_EQ(view.value(QStringLiteral("designRefresh")).toBool(), e.designRefresh) << e.name;
    EXPECT_EQ(view.value(QStringLiteral("columns")).toInt(), e.columns) << e.name;
    EXPECT_EQ(view.value(QStringLiteral("entries")).toInt(), e.entries) << e.name;
  }
  EXPECT_EQ(ByName(views, QStringLiteral("name"), QStringLiteral("($Calendar)")).value(QStringLiteral("forms")).toArray(),
            QJsonArray{QStringLiteral("Appointment")});

  const QJsonArray acl = info.value(QStringLiteral("acl")).toArray();
  EXPECT_EQ(ByName(acl, QStringLiteral("name"), QStringLiteral("-Default-")).value(QStringLiteral("level")).toInt(), 2);
  EXPECT_EQ(ByName(acl, QStringLiteral("name"), QStringLiteral("LocalDomainServers")).value(QStringLiteral("level")).toInt(), 6);

  // Without --json the same command prints text for people. Its layout is left open here; the
  // title and a folder name must appear in it.
  const Result text = Nsf({QStringLiteral("info"), nsf});
  EXPECT_EQ(text.exitCode, 0);
  EXPECT_TRUE(text.out.contains(QStringLiteral("Mail of A. User")));
  EXPECT_TRUE(text.out.contains(QStringLiteral("Projects\\2020")));
}

TEST_F(QuendraNsfTest, BuildThenDocsShowsEveryDocumentAsDescribed) {
  const QString nsf = BuildFixture();
  const QJsonArray docs = Json({QStringLiteral("docs"), nsf, QStringLiteral("--json")}).array();
  ASSERT_EQ(docs.size(), 3);

  const QJsonObject d1 = ByName(docs, QStringLiteral("fixtureId"), QStringLiteral("d1"));
  // The description gives d1 no form, so this is the default that build fills in.
  EXPECT_EQ(d1.value(QStringLiteral("form")).toString(), QStringLiteral("Memo"));
  EXPECT_EQ(d1.value(QStringLiteral("subject")).toString(), QStringLiteral("Hello"));
  // 32 characters: the 16 bytes of a universal ID written in hexadecimal.
  EXPECT_EQ(d1.value(QStringLiteral("unid")).toString().size(), 32);
  EXPECT_GT(d1.value(QStringLiteral("noteId")).toInteger(), 0);
  // A lower bound, because the document's size also takes in its items: the body's 2048 and the
  // attachment's 100000 bytes make 102048. The two parts are compared exactly below.
  EXPECT_GE(d1.value(QStringLiteral("bytes")).toInteger(), 2048 + 100000);
  EXPECT_EQ(d1.value(QStringLiteral("bodyBytes")).toInteger(), 2048);
  EXPECT_EQ(d1.value(QStringLiteral("attachments")).toArray(),
            (QJsonArray{QJsonObject{{QStringLiteral("name"), QStringLiteral("a.bin")}, {QStringLiteral("bytes"), 100000}}}));
  // The item types survive the round trip: a text, a number and a list of texts each come back as
  // the JSON type they were described with.
  const QJsonObject items = d1.value(QStringLiteral("items")).toObject();
  EXPECT_EQ(items.value(QStringLiteral("From")).toString(), QStringLiteral("x"));
  EXPECT_EQ(items.value(QStringLiteral("Count")).toDouble(), 3.0);
  EXPECT_EQ(items.value(QStringLiteral("SendTo")).toArray(), (QJsonArray{QStringLiteral("a"), QStringLiteral("b")}));
  EXPECT_EQ(d1.value(QStringLiteral("folders")).toArray(),
            (QJsonArray{QStringLiteral("($Inbox)"), QStringLiteral("Projects\\2020")}));
  const QJsonObject c1 = d1.value(QStringLiteral("created")).toObject();
  // The whole object is compared, so a missing or an additional field fails too. The zone and the
  // daylight flag are kept beside the clock time and not applied to it: 23:30 on 31 December 2019
  // stays in 2019. Seconds and hundredths, the latter absent from the description, read as 0.
  EXPECT_EQ(c1, (QJsonObject{{QStringLiteral("year"), 2019}, {QStringLiteral("month"), 12}, {QStringLiteral("day"), 31},
                             {QStringLiteral("hour"), 23}, {QStringLiteral("minute"), 30}, {QStringLiteral("second"), 0},
                             {QStringLiteral("hundredths"), 0}, {QStringLiteral("zone"), -3005},
                             {QStringLiteral("dst"), true}, {QStringLiteral("hasDate"), true},
                             {QStringLiteral("hasTime"), true}, {QStringLiteral("kind"), 0}}));

  const QJsonObject d2 = ByName(docs, QStringLiteral("fixtureId"), QStringLiteral("d2"));
  EXPECT_EQ(d2.value(QStringLiteral("form")).toString(), QStringLiteral("Appointment"));
  EXPECT_TRUE(d2.value(QStringLiteral("folders")).toArray().isEmpty());
  const QJsonObject c2 = d2.value(QStringLiteral("created")).toObject();
  // Values outside the calendar must come back as they were given, with month 13 not carried over
  // into the next year; a zone that was not given reads as 0. The first element is spelled as
  // std::pair to give the list its type, and the other braces convert to it.
  for (const auto& [key, value] : {std::pair{"year", 1949}, {"month", 13}, {"day", 32}, {"hour", 24}, {"minute", 61},
                                   {"second", 60}, {"hundredths", 99}, {"zone", 0}})
    EXPECT_EQ(c2.value(QLatin1String(key)).toInt(), value) << key;

  // d3 has an hour and a minute but no date. The two flags carry that difference, so a reader need
  // not guess it from the date fields.
  const QJsonObject c3 = ByName(docs, QStringLiteral("fixtureId"), QStringLiteral("d3")).value(QStringLiteral("created")).toObject();
  EXPECT_FALSE(c3.value(QStringLiteral("hasDate")).toBool());
  EXPECT_TRUE(c3.value(QStringLiteral("hasTime")).toBool());
  EXPECT_EQ(c3.value(QStringLiteral("hour")).toInt(), 10);
  EXPECT_EQ(c3.value(QStringLiteral("minute")).toInt(), 5);

  // With --view, docs lists what the folder holds: d1 was filed here, d2 and d3 were not.
  const QJsonArray inFolder =
      Json({QStringLiteral("docs"), nsf, QStringLiteral("--view"), QStringLiteral("Projects\\2020"), QStringLiteral("--json")})
          .array();
  ASSERT_EQ(inFolder.size(), 1);
  EXPECT_EQ(inFolder[0].toObject().value(QStringLiteral("fixtureId")).toString(), QStringLiteral("d1"));
  // A view selects by form and not by filing: d2 is in no folder and still shows up here.
  const QJsonArray calendar =
      Json({QStringLiteral("docs"), nsf, QStringLiteral("--view"), QStringLiteral("($Calendar)"), QStringLiteral("--json")})
          .array();
  ASSERT_EQ(calendar.size(), 1);
  EXPECT_EQ(calendar[0].toObject().value(QStringLiteral("fixtureId")).toString(), QStringLiteral("d2"));

  const Result text = Nsf({QStringLiteral("docs"), nsf});
  EXPECT_EQ(text.exitCode, 0);
  EXPECT_TRUE(text.out.contains(QStringLiteral("Hello")));
  // The text output prints the impossible date as stored, too.
  EXPECT_TRUE(text.out.contains(QStringLiteral("1949-13-32")));
}

TEST_F(QuendraNsfTest, GenerateIsReproducibleAndFillsSystemAndUserFolders) {
  // Makes a database of 400 documents and returns its bytes. Everything but the name and the seed
  // is fixed, so two calls with one seed must agree. The file stays in the folder for the info
  // call below.
  auto generate = [&](const QString& name, const QString& seed) {
    const Result result = Nsf({QStringLiteral("generate"), Path(name), QStringLiteral("--docs"), QStringLiteral("400"),
                               QStringLiteral("--seed"), seed, QStringLiteral("--folders"), QStringLiteral("6"),
                               QStringLiteral("--years"), QStringLiteral("2019-2021"), QStringLiteral("--body-bytes"),
                               QStringLiteral("300"), QStringLiteral("--attachment-bytes"), QStringLiteral("2000")});
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    return ReadAll(Path(name));
  };
  // Each file has an identity of its own in its header (bytes 72 to 91); all else is the seed's.
  const auto withoutIdentity = [](QByteArray bytes) {
    // Puts 20 zero bytes over the 20 identity bytes, so the length and the position of everything
    // after them stay the same.
    return bytes.replace(72, 20, QByteArray(20, '\0'));
  };
  const QByteArray first = withoutIdentity(generate(QStringLiteral("a.nsf"), QStringLiteral("42")));
  ASSERT_FALSE(first.isEmpty());
  // Compared inside EXPECT_TRUE because EXPECT_EQ would print both files whole on a failure.
  EXPECT_TRUE(first == withoutIdentity(generate(QStringLiteral("b.nsf"), QStringLiteral("42"))))
      << "same seed, same bytes";
  EXPECT_FALSE(first == generate(QStringLiteral("c.nsf"), QStringLiteral("43")));

  const QJsonObject info = Json({QStringLiteral("info"), Path(QStringLiteral("a.nsf")), QStringLiteral("--json")}).object();
  EXPECT_EQ(info.value(QStringLiteral("documents")).toInt(), 400);
  const QJsonArray views = info.value(QStringLiteral("views")).toArray();
  // The system folders carry designRefresh. The count of user folders below relies on this to tell
  // the two kinds apart.
  for (const char* name : {"($Inbox)", "($Drafts)", "($Sent)", "($Trash)", "($ToDo)", "($JunkMail)"}) {
    const QJsonObject folder = ByName(views, QStringLiteral("name"), QLatin1String(name));
    EXPECT_TRUE(folder.value(QStringLiteral("folder")).toBool()) << name;
    EXPECT_TRUE(folder.value(QStringLiteral("designRefresh")).toBool()) << name;
  }
  EXPECT_GT(ByName(views, QStringLiteral("name"), QStringLiteral("($Inbox)")).value(QStringLiteral("entries")).toInt(), 0);
  EXPECT_TRUE(ByName(views, QStringLiteral("name"), QStringLiteral("($Calendar)")).value(QStringLiteral("calendar")).toBool());
  // This view lists each of the generated documents, filed or not.
  EXPECT_EQ(ByName(views, QStringLiteral("name"), QStringLiteral("($All)")).value(QStringLiteral("entries")).toInt(), 400);
  int userFolders = 0, userEntries = 0, nested = 0;
  for (const QJsonValue& value : views) {
    const QJsonObject view = value.toObject();
    // What remains is a folder without designRefresh, which is one made for --folders.
    if (!view.value(QStringLiteral("folder")).toBool() || view.value(QStringLiteral("designRefresh")).toBool()) continue;
    ++userFolders;
    userEntries += view.value(QStringLiteral("entries")).toInt();
    // Adds 1 for a name with a backslash, the separator between a parent folder and its child.
    nested += view.value(QStringLiteral("name")).toString().contains(QLatin1Char('\\'));
  }
  // The number of folders is set by the option and must match exactly. How many are nested and how
  // full they are is up to the generator, so those checks are lower bounds.
  EXPECT_EQ(userFolders, 6);
  EXPECT_GT(nested, 0);
  EXPECT_GT(userEntries, 20);
}

TEST_F(QuendraNsfTest, BadInputGivesOneLineAndTouchesNoFile) {
  const QString nsf = BuildFixture();
  const QString foreign = Path(QStringLiteral("notes.txt"));
  const QByteArray foreignBytes = "not a database, just text\n";
  Write(foreign, foreignBytes);
  // Cut off in the middle of an array, so it fails as JSON before its content matters.
  Write(Path(QStringLiteral("bad.json")), R"({"title": "x", "views": [)");
  // Valid JSON that files a document in a folder the description does not define.
  Write(Path(QStringLiteral("strayfolder.json")), R"({"title": "x", "documents": [{"folders": ["Nowhere"]}]})");
  const QByteArray nsfBytes = ReadAll(nsf);
  // The output name shared by the failing calls. It must not exist at the end, whichever of them
  // got furthest.
  const QString fresh = Path(QStringLiteral("fresh.nsf"));
  const QString description = Path(QStringLiteral("description.json"));

  // Exit code 2 stands for a command line that is wrong in itself, and 1 for a proper one whose
  // file, description or view lets it down. `message` is a part of the error that names the
  // culprit, such as the option or the file. A new case belongs here with its code and that part.
  const struct {
    QStringList arguments;
    int code;
    const char* message;
  } cases[] = {
      {{}, 2, "missing command"},
      {{QStringLiteral("frobnicate")}, 2, "unknown command"},
      {{QStringLiteral("info")}, 2, "missing FILE"},
      {{QStringLiteral("info"), nsf, QStringLiteral("--colour")}, 2, "colour"},
      {{QStringLiteral("build"), description}, 2, "missing OUT.nsf"},
      {{QStringLiteral("generate"), fresh}, 2, "--docs"},
      {{QStringLiteral("generate"), fresh, QStringLiteral("--docs"), QStringLiteral("many")},
       2,
       "--docs"},
      {{QStringLiteral("generate"), fresh, QStringLiteral("--docs"), QStringLiteral("1"),
        QStringLiteral("--years"), QStringLiteral("2024-2015")},
       2,
       "--years"},
      {{QStringLiteral("generate"), fresh, QStringLiteral("--docs"), QStringLiteral("1"),
        QStringLiteral("--years"), QStringLiteral("0-2020")},
       2,
       "--years"},
      {{QStringLiteral("generate"), fresh, QStringLiteral("--docs"), QStringLiteral("-1")},
       2,
       "--docs"},
      {{QStringLiteral("generate"), fresh, QStringLiteral("--docs"), QStringLiteral("1"),
        QStringLiteral("--seed"), QStringLiteral("x")},
       2,
       "--seed"},
      {{QStringLiteral("generate"), fresh, QStringLiteral("--docs"), QStringLiteral("1"),
        QStringLiteral("--folders"), QStringLiteral("100001")},
       2,
       "--folders"},
      {{QStringLiteral("generate"), fresh, QStringLiteral("--docs"), QStringLiteral("1"),
        QStringLiteral("--body-bytes"), QStringLiteral("-1")},
       2,
       "--body-bytes"},
      {{QStringLiteral("generate"), fresh, QStringLiteral("--docs"), QStringLiteral("1"),
        QStringLiteral("--attachment-bytes"), QStringLiteral("lots")},
       2,
       "--attachment-bytes"},
      {{QStringLiteral("generate"), QStringLiteral("--docs"), QStringLiteral("1")},
       2,
       "missing OUT.nsf"},
      {{QStringLiteral("build"), description, fresh, QStringLiteral("more")},
       2,
       "unexpected argument 'more'"},
      {{QStringLiteral("docs"), nsf, QStringLiteral("--view"), QString()}, 2, "--view wants"},
      {{QStringLiteral("recover")}, 2, "missing FILE"},
      {{QStringLiteral("recover"), foreign}, 1, "notes.txt"},
      {{QStringLiteral("build"), Path(QStringLiteral("bad.json")), fresh}, 1, "bad JSON"},
      {{QStringLiteral("build"), Path(QStringLiteral("strayfolder.json")), fresh}, 1, "Nowhere"},
      {{QStringLiteral("build"), Path(QStringLiteral("missing.json")), fresh}, 1, "missing.json"},
      {{QStringLiteral("info"), Path(QStringLiteral("missing.nsf"))}, 1, "missing.nsf"},
      {{QStringLiteral("info"), foreign}, 1, "notes.txt"},
      {{QStringLiteral("docs"), foreign, QStringLiteral("--json")}, 1, "notes.txt"},
      {{QStringLiteral("docs"), nsf, QStringLiteral("--view"), QStringLiteral("Nope")}, 1, "Nope"},
      {{QStringLiteral("build"), description, nsf}, 1, "a.nsf"},
      {{QStringLiteral("build"), description, foreign}, 1, "notes.txt"},
      {{QStringLiteral("generate"), foreign, QStringLiteral("--docs"), QStringLiteral("5")},
       1,
       "notes.txt"},
  };
  // The cases run one after another on the same files, so the comparisons after the loop cover
  // them together.
  for (const auto& c : cases) {
    const std::string call = c.arguments.join(QLatin1Char(' ')).toStdString();
    const Result result = Nsf(c.arguments);
    EXPECT_EQ(result.exitCode, c.code) << call;
    EXPECT_TRUE(result.err.startsWith(QStringLiteral("quendra-nsf: "))) << call << ": " << result.err.toStdString();
    // One line break means one line of error: no usage text and no second message after it.
    EXPECT_EQ(result.err.count(QLatin1Char('\n')), 1) << call << ": " << result.err.toStdString();
    EXPECT_TRUE(result.err.contains(QLatin1String(c.message))) << call << ": " << result.err.toStdString();
  }
  // build and generate were both pointed at files that exist. Neither may write over them, whether
  // the file is a database or a text.
  EXPECT_EQ(ReadAll(foreign), foreignBytes);
  EXPECT_EQ(ReadAll(nsf), nsfBytes);
  EXPECT_FALSE(QFile::exists(fresh)) << "a failed build leaves no file";
}

// A database left mid-write is refused by the commands that read; recover
// rolls the writer's journal back to what was last committed.
TEST_F(QuendraNsfTest, RecoverRollsBackWhatAKilledWriterLeft) {
  const QString nsf = BuildFixture();
  // The reference for the end of the test: every document with its items and folders, as last
  // committed.
  const QString before = Nsf({QStringLiteral("docs"), nsf, QStringLiteral("--json")}).out;
  // On a database with nothing pending recover succeeds and says so, in words that differ from
  // those of a real recovery.
  const Result clean = Nsf({QStringLiteral("recover"), nsf});
  EXPECT_EQ(clean.exitCode, 0) << clean.err.toStdString();
  EXPECT_EQ(clean.out, QStringLiteral("Nothing to recover in %1: 3 documents\n").arg(nsf));

  // The killed writer had overwritten the items and emptied the filing table. A failed ASSERT in
  // the helper ends just the helper, so this wrapper is needed to stop the test as well.
  ASSERT_NO_FATAL_FAILURE(KillWriterMidTransaction(nsf.toStdString()));
  // Taken after the kill, so it holds the half-written state. info must refuse it without rolling
  // anything back, as repairing is left to recover.
  const QByteArray left = ReadAll(nsf);
  const Result refused = Nsf({QStringLiteral("info"), nsf});
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_EQ(ReadAll(nsf), left) << "reading leaves it as it is";

  const Result recovered = Nsf({QStringLiteral("recover"), nsf});
  EXPECT_EQ(recovered.exitCode, 0) << recovered.err.toStdString();
  EXPECT_EQ(recovered.out, QStringLiteral("Recovered %1: 3 documents\n").arg(nsf));
  // Equal output shows that both changes are undone, the overwritten items and the deleted filing.
  EXPECT_EQ(Nsf({QStringLiteral("docs"), nsf, QStringLiteral("--json")}).out, before);
  // QFileInfo gives size 0 for a file that does not exist, so a journal that was removed and one
  // that was emptied both pass.
  EXPECT_LE(QFileInfo(nsf + QStringLiteral("-journal")).size(), 0);

  // A file another program has open may be mid-write: never "Nothing to recover".
  {
    // An open handle in the test's own process plays the other program; no lock is taken on the
    // file. The block closes it again before the next call.
    QFile held(nsf);
    ASSERT_TRUE(held.open(QIODevice::ReadOnly));
    const Result busy = Nsf({QStringLiteral("recover"), nsf});
    EXPECT_EQ(busy.exitCode, 1);
    EXPECT_FALSE(busy.out.contains(QStringLiteral("Nothing to recover"))) << busy.out.toStdString();
    EXPECT_EQ(
        busy.err.trimmed(),
        QStringLiteral("quendra-nsf: %1: The database is open in another program (status 0x020b)")
            .arg(nsf));
  }

  const Result missing = Nsf({QStringLiteral("recover"), Path(QStringLiteral("missing.nsf"))});
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_TRUE(missing.err.contains(QStringLiteral("missing.nsf"))) << missing.err.toStdString();
  // Asking to recover a file that is not there must not create it.
  EXPECT_FALSE(QFile::exists(Path(QStringLiteral("missing.nsf"))));
}

// Recover plays a journal back only into the database it was written for;
// any other file is refused with the reason and left as it was.
TEST_F(QuendraNsfTest, RecoverRefusesAFileTheJournalWasNotWrittenFor) {
  const QString nsf = BuildFixture();
  ASSERT_NO_FATAL_FAILURE(KillWriterMidTransaction(nsf.toStdString()));
  // Copied before recover runs on the database it belongs to, since that empties or removes the
  // journal.
  const QByteArray journal = ReadAll(nsf + QStringLiteral("-journal"));
  ASSERT_FALSE(journal.isEmpty());
  const QString text = Path(QStringLiteral("notes.txt"));
  // No database at all, while other.nsf below is a sound one that this journal does not belong to.
  // The two are refused for different reasons.
  Write(text, QByteArray(75000, 'x'));
  const QString other = Path(QStringLiteral("other.nsf"));
  ASSERT_EQ(Nsf({QStringLiteral("generate"), other, QStringLiteral("--docs"), QStringLiteral("40")})
                .exitCode,
            0);
  const struct {
    QString path;
    const char* reason;
  } cases[] = {{text, "is not a database"}, {other, "was not written for it"}};
  for (const auto& c : cases) {
    // The journal is found by its name, the database's path with "-journal" added, so a copy under
    // that name is what recover will try to use.
    Write(c.path + QStringLiteral("-journal"), journal);
    const QByteArray before = ReadAll(c.path);
    const Result refused = Nsf({QStringLiteral("recover"), c.path});
    EXPECT_EQ(refused.exitCode, 1) << c.reason;
    EXPECT_TRUE(refused.err.contains(QLatin1String(c.reason))) << refused.err.toStdString();
    EXPECT_TRUE(refused.out.isEmpty()) << refused.out.toStdString();
    EXPECT_EQ(ReadAll(c.path), before) << c.reason;
    // The journal must survive the refusal too, because it may be the one means of repairing the
    // file it does belong to.
    EXPECT_EQ(ReadAll(c.path + QStringLiteral("-journal")), journal) << c.reason;
  }
  // The same journal still works for its own database. This shows that the refusals above came
  // from the files it was put beside and not from a bad journal.
  const Result recovered = Nsf({QStringLiteral("recover"), nsf});
  EXPECT_EQ(recovered.exitCode, 0) << recovered.err.toStdString();
}

// A damaged page under a folder's entries fails info and docs; they never
// show the folder empty.
TEST_F(QuendraNsfTest, InfoAndDocsFailOnADamagedFolderIndex) {
  const QString nsf = BuildFixture();
  // Damages the table that holds which document is in which folder; the killed writer in the tests
  // above deletes from the same one.
  ASSERT_TRUE(ZeroTablePages(nsf, "filing"));

  // Both output forms of info count each folder's entries and docs --view lists them, so the three
  // calls all have to read the damaged table.
  const QStringList calls[] = {
      {QStringLiteral("info"), nsf},
      {QStringLiteral("info"), nsf, QStringLiteral("--json")},
      {QStringLiteral("docs"), nsf, QStringLiteral("--view"), QStringLiteral("($Inbox)")}};
  for (const QStringList& call : calls) {
    const Result result = Nsf(call);
    // Exit code 1 matters as much as the message: with 0, a script would take an unreadable folder
    // for an empty one.
    EXPECT_EQ(result.exitCode, 1) << call.join(QLatin1Char(' ')).toStdString() << ": "
                                  << result.out.toStdString();
    EXPECT_TRUE(result.err.contains(QLatin1String("Database is damaged")))
        << result.err.toStdString();
  }
}

// Needs no fixture: it reads the sample that lies in the programs' folder and writes nothing.
TEST(SampleDatabaseTest, LiesBesideTheProgramsWithMailDesignAndNoDocuments) {
  const QString sample = QDir(QStringLiteral(VQ_BIN_DIR)).filePath(QStringLiteral("VelmoraSample.nsf"));
  // Stops here when the sample is missing, as the checks below would then fail for that one
  // reason.
  ASSERT_TRUE(QFile::exists(sample)) << sample.toStdString();
  const QJsonObject info = Json({QStringLiteral("info"), sample, QStringLiteral("--json")}).object();
  EXPECT_FALSE(info.value(QStringLiteral("title")).toString().isEmpty());
  EXPECT_EQ(info.value(QStringLiteral("documents")).toInt(), 0);
  const QJsonArray views = info.value(QStringLiteral("views")).toArray();
  // Folders and views are mixed in this list, so the check is on designRefresh, which they share,
  // and not on the folder flag.
  for (const char* name : {"($Inbox)", "($Drafts)", "($Sent)", "($Trash)", "($All)", "($Calendar)", "($Contacts)",
                           "(Rules)", "(Stationery)"})
    EXPECT_TRUE(ByName(views, QStringLiteral("name"), QLatin1String(name)).value(QStringLiteral("designRefresh")).toBool())
        << name;
  EXPECT_FALSE(info.value(QStringLiteral("acl")).toArray().isEmpty());
}

}  // namespace

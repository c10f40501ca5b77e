// The same request run again into the same target folder continues a stopped or killed
// run: the files it wrote whole are kept, the file it was writing is finished (not made
// again beside it), the files it did not begin are made. What the folder holds then is what
// one whole run makes: every document once, no file doubled, no title "(incomplete)". A
// record of a run that ended, or of another request, changes nothing.
#include "manager/notes/messages.h"
#include "tests/cli/signalled_split.h"
#include "tests/cli/split_test_support.h"
#include "tests/support/qstring_print.h"

#include <QJsonArray>

#include <gmock/gmock.h>

#include <csignal>
#include <map>

namespace {

using ::testing::Contains;
using ::testing::Not;

QJsonObject ReadJson(const QString& path) {
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
  return QJsonDocument::fromJson(file.readAll()).object();
}

// What a folder of split files holds: per file its title and its documents' universal IDs.
using FolderLayout = std::map<QString, QStringList>;

class SplitContinueTest : public SplitProgramTest {
 protected:
  void SetUp() override {
    SplitProgramTest::SetUp();
    Generate(QStringLiteral("mail.nsf"), 1500, 4, 20000);
  }

  static FolderLayout Layout(const QString& folder) {
    FolderLayout layout;
    for (const QString& name : NsfFiles(folder)) {
      const QString path = folder + u'/' + name;
      const ProgramRun info = RunProgram(QStringLiteral(QUENDRA_NSF),
                                         {QStringLiteral("info"), path, QStringLiteral("--json")});
      EXPECT_EQ(info.exitCode, 0) << name.toStdString() << ": " << info.err.toStdString();
      QStringList held{QJsonDocument::fromJson(info.out.toUtf8())
                           .object()
                           .value(QStringLiteral("title"))
                           .toString()};
      const ProgramRun docs = RunProgram(QStringLiteral(QUENDRA_NSF),
                                         {QStringLiteral("docs"), path, QStringLiteral("--json")});
      QStringList unids;
      for (const QJsonValue& doc : QJsonDocument::fromJson(docs.out.toUtf8()).array())
        unids.append(doc.toObject().value(QStringLiteral("unid")).toString());
      unids.sort();
      layout[name] = held + unids;
    }
    return layout;
  }

  // The split's words for `options` into `out`.
  QStringList Words(const QString& out, const QStringList& options) {
    return QStringList{Path(QStringLiteral("mail.nsf")), out} + options;
  }

  // A size limit that cuts the mail into about ten parts.
  QString TenthLimit() const { return TenthLimitOf(Path(QStringLiteral("mail.nsf"))); }
};

TEST_F(SplitContinueTest, AStoppedOrKilledRunRunAgainEndsAsOneWholeRun) {
  const struct {
    const char* name;
    QStringList options;
    int nth;  // the file whose appearance the signal waits for
  } cases[] = {
      {"size",
       {QStringLiteral("--by"), QStringLiteral("size"), QStringLiteral("--limit"), TenthLimit()},
       3},
      {"folders",
       {QStringLiteral("--by"), QStringLiteral("multiple"), QStringLiteral("--folder"),
        QStringLiteral("Folders\\Customers\\Elbrus Bank\\Contracts"), QStringLiteral("--folder"),
        QStringLiteral("Folders\\Customers\\Helix Labs\\Contracts")},
       1},
      {"every-folder", {QStringLiteral("--by"), QStringLiteral("multiple")}, 4},
      {"years",
       {QStringLiteral("--by"), QStringLiteral("year"), QStringLiteral("--range"),
        QStringLiteral("2015:2019"), QStringLiteral("--range"), QStringLiteral("2020:2024"),
        QStringLiteral("--file-per-range")},
       1},
      {"one-file", {QStringLiteral("--by"), QStringLiteral("single")}, 1},
  };
  for (const auto& c : cases) {
    const QString whole = Path(QStringLiteral("whole-") + QLatin1String(c.name));
    const ProgramRun reference =
        RunSplitProgram(Words(whole, c.options) << QStringLiteral("--quiet"));
    ASSERT_EQ(reference.exitCode, 0) << c.name << ": " << reference.err.toStdString();
    const FolderLayout want = Layout(whole);
    for (const int signal : {SIGKILL, SIGTERM}) {
      SCOPED_TRACE(std::string(c.name) + (signal == SIGKILL ? " killed" : " stopped"));
      const QString out = Path(QStringLiteral("out-%1-%2").arg(QLatin1String(c.name)).arg(signal));
      RunAndSignal(Words(out, c.options), out, c.nth, signal);
      const QString json = out + QStringLiteral(".json");
      const ProgramRun again =
          RunSplitProgram(Words(out, c.options) << QStringLiteral("--json") << json);
      ASSERT_EQ(again.exitCode, 0) << again.out.toStdString() << again.err.toStdString();
      EXPECT_EQ(Layout(out), want);
      const QJsonObject result = ReadJson(json);
      // Each file of the second run is kept or written by it; together they are the whole run's.
      QStringList files;
      for (const QJsonValue& value : result[QStringLiteral("files")].toArray()) {
        const QJsonObject file = value.toObject();
        files.append(QFileInfo(file[QStringLiteral("path")].toString()).fileName());
        EXPECT_THAT((QStringList{kFileKept, kFileFinished, kFileCompleted}),
                    Contains(file[QStringLiteral("status")].toString()));
      }
      files.sort();
      QStringList wanted;
      for (const auto& [name, held] : want) wanted.append(name);
      EXPECT_EQ(files, wanted);
      // Signalled while it wrote its files: the second run continued it, and says so.
      EXPECT_TRUE(result[QStringLiteral("continued")].toBool());
      EXPECT_THAT(again.out.toStdString(),
                  ::testing::HasSubstr("Continued the stopped run recorded in the target folder"));
    }
  }
}

// A continued run stopped again is continued again, as often as it takes.
TEST_F(SplitContinueTest, ARunContinuedAndKilledAgainIsContinuedAgain) {
  const QStringList options{QStringLiteral("--by"), QStringLiteral("size"),
                            QStringLiteral("--limit"), TenthLimit()};
  const QString whole = Path(QStringLiteral("whole"));
  ASSERT_EQ(RunSplitProgram(Words(whole, options) << QStringLiteral("--quiet")).exitCode, 0);
  const QString out = Path(QStringLiteral("out"));
  RunAndSignal(Words(out, options), out, 2, SIGKILL);
  RunAndSignal(Words(out, options), out, 5, SIGKILL);
  RunAndSignal(Words(out, options), out, 7, SIGTERM);
  const ProgramRun last = RunSplitProgram(Words(out, options) << QStringLiteral("--quiet"));
  ASSERT_EQ(last.exitCode, 0) << last.err.toStdString();
  EXPECT_EQ(Layout(out), Layout(whole));
}

TEST_F(SplitContinueTest, KeptFilesHaveRowsSayingSoAndTheStoppedFileIsFinished) {
  const QStringList options{QStringLiteral("--by"), QStringLiteral("size"),
                            QStringLiteral("--limit"), TenthLimit()};
  const QString out = Path(QStringLiteral("out"));
  RunAndSignal(Words(out, options), out, 3, SIGTERM);
  const QStringList stopped = NsfFiles(out);
  ASSERT_GE(stopped.size(), 3);
  const QString json = Path(QStringLiteral("again.json"));
  const QString report = Path(QStringLiteral("again.html"));
  const ProgramRun again =
      RunSplitProgram(Words(out, options)
                      << QStringLiteral("--json") << json << QStringLiteral("--report") << report);
  ASSERT_EQ(again.exitCode, 0) << again.err.toStdString();
  const QJsonObject result = ReadJson(json);
  EXPECT_TRUE(result[QStringLiteral("continued")].toBool());
  const QJsonArray files = result[QStringLiteral("files")].toArray();
  // The parts before the stopped one are kept, the stopped one finished, the rest made now.
  int kept = 0;
  int finished = 0;
  for (const QJsonValue& value : files) {
    const QJsonObject file = value.toObject();
    const QString status = file[QStringLiteral("status")].toString();
    kept += status == QString(kFileKept) ? 1 : 0;
    if (status == QString(kFileFinished)) {
      ++finished;
      EXPECT_EQ(QFileInfo(file[QStringLiteral("path")].toString()).fileName(), stopped.last());
    }
    EXPECT_THAT(file[QStringLiteral("title")].toString().toStdString(),
                Not(::testing::HasSubstr("(incomplete)")));
    EXPECT_GT(file[QStringLiteral("documents")].toInt(), 0);
  }
  EXPECT_EQ(kept, stopped.size() - 1);
  EXPECT_EQ(finished, 1);
  EXPECT_THAT(
      again.out.toStdString(),
      ::testing::HasSubstr(QStringLiteral("Continued the stopped run recorded in the target "
                                          "folder; files kept as they were: %1")
                               .arg(kept)
                               .toStdString()));
  int keptRows = 0;
  for (const StatusRowSeen& row : ReadSplitRows(json)) {
    if (row.status == QString(kStatusKept)) {
      ++keptRows;
      EXPECT_THAT(stopped, Contains(QFileInfo(row.nsfName).fileName()));
    } else {
      EXPECT_EQ(row.status, QStringLiteral("Completed")) << row.nsfName.toStdString();
    }
  }
  EXPECT_GT(keptRows, 0);
  QFile html(report);
  ASSERT_TRUE(html.open(QIODevice::ReadOnly));
  EXPECT_TRUE(QString::fromUtf8(html.readAll()).contains(QString(kStatusKept)));
}

// A record of a run that ended, or of another request, leaves a run as it always was: new
// files beside the old ones, numbered " (2)".
TEST_F(SplitContinueTest, ARecordOfARunThatEndedOrOfAnotherRequestIsNotContinued) {
  const QString out = Path(QStringLiteral("out"));
  const QStringList single{QStringLiteral("--by"), QStringLiteral("single")};
  ASSERT_EQ(RunSplitProgram(Words(out, single) << QStringLiteral("--quiet")).exitCode, 0);
  ASSERT_TRUE(QFileInfo::exists(out + QStringLiteral("/.quendra-run.json")));
  const ProgramRun second = RunSplitProgram(Words(out, single));
  ASSERT_EQ(second.exitCode, 0) << second.err.toStdString();
  EXPECT_THAT(second.out.toStdString(), Not(::testing::HasSubstr("Continued")));
  EXPECT_EQ(NsfFiles(out),
            (QStringList{QStringLiteral("mail (2).nsf"), QStringLiteral("mail.nsf")}));

  // Stopped, then another request: a new run, saying why the record was not used.
  const QString years = Path(QStringLiteral("years"));
  const QStringList byYear{QStringLiteral("--by"),
                           QStringLiteral("year"),
                           QStringLiteral("--range"),
                           QStringLiteral("2015:2019"),
                           QStringLiteral("--range"),
                           QStringLiteral("2020:2024"),
                           QStringLiteral("--file-per-range")};
  RunAndSignal(Words(years, byYear), years, 1, SIGKILL);
  const QStringList left = NsfFiles(years);
  ASSERT_FALSE(left.isEmpty());
  QStringList otherRanges = byYear;
  otherRanges[5] = QStringLiteral("2020:2023");
  const ProgramRun other = RunSplitProgram(Words(years, otherRanges));
  ASSERT_EQ(other.exitCode, 0) << other.err.toStdString();
  EXPECT_THAT(other.out.toStdString(),
              ::testing::HasSubstr(QString(kMsgRunRecordSetAside).toStdString()));
  EXPECT_THAT(NsfFiles(years), Contains(QStringLiteral("mail_2015-2019 (2).nsf")));

  // A source changed since the stop is split anew too.
  const QString changed = Path(QStringLiteral("changed"));
  RunAndSignal(Words(changed, single), changed, 1, SIGKILL);
  ASSERT_EQ(NsfFiles(changed), QStringList{QStringLiteral("mail.nsf")});
  QFile source(Path(QStringLiteral("mail.nsf")));
  const QDateTime later = QFileInfo(source).lastModified().addSecs(5);
  ASSERT_TRUE(source.open(QIODevice::ReadWrite));
  ASSERT_TRUE(source.setFileTime(later, QFileDevice::FileModificationTime));
  source.close();
  const ProgramRun anew = RunSplitProgram(Words(changed, single));
  ASSERT_EQ(anew.exitCode, 0) << anew.err.toStdString();
  EXPECT_EQ(NsfFiles(changed),
            (QStringList{QStringLiteral("mail (2).nsf"), QStringLiteral("mail.nsf")}));
}

// The record is read from the folder like any file there: one naming a file outside the
// folder (here the source itself) is not used, and nothing outside is opened for writing.
TEST_F(SplitContinueTest, ARecordNamingAFileOutsideTheFolderIsNotUsed) {
  const QString out = Path(QStringLiteral("out"));
  const QStringList single{QStringLiteral("--by"), QStringLiteral("single")};
  RunAndSignal(Words(out, single), out, 1, SIGKILL);
  const QString recordPath = out + QStringLiteral("/.quendra-run.json");
  QFile record(recordPath);
  ASSERT_TRUE(record.open(QIODevice::ReadOnly));
  QByteArray text = record.readAll();
  record.close();
  ASSERT_TRUE(text.contains("\"mail.nsf\""));
  text.replace("\"mail.nsf\"", "\"../mail.nsf\"");
  ASSERT_TRUE(record.open(QIODevice::WriteOnly | QIODevice::Truncate));
  record.write(text);
  record.close();
  QFile source(Path(QStringLiteral("mail.nsf")));
  ASSERT_TRUE(source.open(QIODevice::ReadOnly));
  const QByteArray before = source.readAll();
  source.close();

  const ProgramRun again = RunSplitProgram(Words(out, single));
  ASSERT_EQ(again.exitCode, 0) << again.err.toStdString();
  EXPECT_THAT(again.out.toStdString(), Not(::testing::HasSubstr("Continued")));
  ASSERT_TRUE(source.open(QIODevice::ReadOnly));
  EXPECT_TRUE(source.readAll() == before) << "the source was written";
  EXPECT_EQ(NsfFiles(out),
            (QStringList{QStringLiteral("mail (2).nsf"), QStringLiteral("mail.nsf")}));
}

TEST_F(SplitContinueTest, AReportInThePlaceOfTheRunRecordIsRefused) {
  const QString out = Path(QStringLiteral("out"));
  const QString record = out + QStringLiteral("/.quendra-run.json");
  const ProgramRun run =
      RunSplitProgram(Words(out, {QStringLiteral("--by"), QStringLiteral("single")})
                      << QStringLiteral("--json") << record);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_THAT(
      run.err.toStdString(),
      ::testing::HasSubstr(
          QString(kMsgOutputIsRunRecord).replace(kMsgPathPlaceholder, record).toStdString()));
  EXPECT_TRUE(NsfFiles(out).isEmpty());
}

// One copy per folder keeps no record and continues nothing: its copies take new IDs.
TEST_F(SplitContinueTest, OneCopyPerFolderKeepsNoRecord) {
  const QString out = Path(QStringLiteral("out"));
  const QStringList options{QStringLiteral("--by"), QStringLiteral("single"),
                            QStringLiteral("--copy-per-folder")};
  RunAndSignal(Words(out, options), out, 1, SIGTERM);
  ASSERT_EQ(RunSplitProgram(Words(out, options) << QStringLiteral("--quiet")).exitCode, 0);
  EXPECT_FALSE(QFileInfo::exists(out + QStringLiteral("/.quendra-run.json")));
  EXPECT_EQ(NsfFiles(out), (QStringList{QStringLiteral("mail.nsf"), QStringLiteral("mail1.nsf")}));
}

}  // namespace

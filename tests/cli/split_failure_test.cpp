// quendra-split where a run cannot do all it is asked: report paths that
// would replace a database, targets that cannot be made, a disk that fills
// up, a read-only target folder, a source deleted mid-run, other runs
// writing into the same folder. Each ends with a message and counts that say
// what happened, and leaves every file it made openable.
#include "tests/cli/split_test_support.h"
#include "tests/support/damaged_pages.h"
#include "tests/support/held_lock.h"
#include "tests/support/isolated_run.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <gmock/gmock.h>

#include <sys/stat.h>
#include <unistd.h>
#include <set>

// Readable failure output for texts.
static void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace {

const QString kTargetNotCreated = QStringLiteral("Target not created: ");

QJsonObject ReadJsonObject(const QString& path) {
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
  return QJsonDocument::fromJson(file.readAll()).object();
}

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString LastLine(const QString& out) { return out.trimmed().section(u'\n', -1); }

QString FailuresLine(int failed) {
  return QStringLiteral("Process completed with %1 failed items: see the \"Failed Items\" column.")
      .arg(failed);
}

int Sum(const QList<StatusRowSeen>& rows, int StatusRowSeen::*count) {
  int sum = 0;
  for (const StatusRowSeen& row : rows) sum += row.*count;
  return sum;
}

// A database whose folder "Mail" holds `count` documents of `bodyBytes` each.
QByteArray MailFolderOf(int count, int bodyBytes) {
  QByteArray docs;
  for (int i = 0; i < count; ++i) {
    docs += QStringLiteral("%1{\"id\": \"d%2\", \"bodyBytes\": %3, \"folders\": [\"Mail\"]}")
                .arg(i == 0 ? QString() : QStringLiteral(","))
                .arg(i, 3, 10, QChar(u'0'))
                .arg(bodyBytes)
                .toUtf8();
  }
  return R"json({"title": "Mail", "views": [ {"name": "Mail", "folder": true} ], "documents": [)json" + docs +
         "] }";
}

TEST_F(SplitProgramTest, RefusesReportPathsThatWouldReplaceADatabase) {
  const QByteArray mail = R"json({"title": "Mail", "views": [ {"name": "Inbox", "folder": true} ],
    "documents": [ {"id": "d1", "folders": ["Inbox"]} ] })json";
  const QString source = Build(QStringLiteral("mail.nsf"), mail);
  const QString other = Build(QStringLiteral("other.nsf"), mail);
  const QString unnamed = Build(QStringLiteral("archive.dat"), mail);  // a database by its contents
  ASSERT_TRUE(QFile::link(source, Path(QStringLiteral("soft.html"))));
  ASSERT_EQ(::link(QFile::encodeName(source).constData(), QFile::encodeName(Path(QStringLiteral("hard.json"))).constData()), 0);
  const QByteArray sourceBytes = ReadAll(source);
  const QByteArray otherBytes = ReadAll(other);
  const QString target = Path(QStringLiteral("out"));

  const QString isSource = QStringLiteral("\"%1\" is the source database: choose another file.");
  const QString leadsToSource = QStringLiteral("\"%1\" leads to the source database: choose another file.");
  const QString targetName = QStringLiteral(
      "\"%1\" lies in the target folder under a name a target file may take: choose another file.");
  const QString database = QStringLiteral("\"%1\" is an NSF database: choose another file.");
  // A FIFO with no reader would hold the run at its end; a device or a folder is no report.
  const QString notRegular = QStringLiteral("\"%1\" is not a regular file: choose another file.");
  const QString journal = QStringLiteral("\"%1\" is a database's journal: choose another file.");
  ASSERT_EQ(::mkfifo(QFile::encodeName(Path(QStringLiteral("pipe.json"))).constData(), 0600), 0);
  ASSERT_TRUE(QDir(Path(QString())).mkdir(QStringLiteral("folder.html")));
  const struct {
    const char* mode;
    const char* option;
    QString path;
    QString message;
  } cases[] = {
      {"single", "--report", source, isSource},
      {"single", "--json", Path(QStringLiteral("x/../mail.nsf")), isSource},
      {"single", "--report", Path(QStringLiteral("soft.html")), leadsToSource},
      {"size", "--json", Path(QStringLiteral("hard.json")), leadsToSource},
      {"single", "--report", target + QStringLiteral("/mail.nsf"), targetName},
      {"size", "--json", target + QStringLiteral("/mail7.nsf"), targetName},
      {"multiple", "--json", target + QStringLiteral("/Inbox_mail.nsf"), targetName},
      {"single", "--report", other, database},
      {"single", "--json", unnamed, database},
      {"single", "--json", Path(QStringLiteral("pipe.json")), notRegular},
      {"single", "--report", QStringLiteral("/dev/full"), notRegular},
      {"single", "--report", Path(QStringLiteral("folder.html")), notRegular},
      {"single", "--json", target + QStringLiteral("/mail.nsf-journal"), journal},
      {"size", "--json", target + QStringLiteral("/mail3.nsf-journal"), journal},
      {"single", "--report", other + QStringLiteral("-journal"), journal},
  };
  for (const auto& c : cases) {
    QStringList args{source, target, QStringLiteral("--by"), QLatin1String(c.mode)};
    if (QLatin1String(c.mode) == QLatin1String("size")) args << QStringLiteral("--limit") << QStringLiteral("1");
    args << QLatin1String(c.option) << c.path;
    const ProgramRun run = RunSplitProgram(args);
    const std::string call = (QLatin1String(c.option) + u' ' + c.path).toStdString();
    EXPECT_EQ(run.exitCode, 1) << call;
    EXPECT_EQ(run.err, c.message.arg(c.path) + u'\n') << call;
    EXPECT_TRUE(run.out.isEmpty()) << call;
    EXPECT_FALSE(QFileInfo::exists(target)) << call << ": something was made";
  }
  EXPECT_EQ(ReadAll(source), sourceBytes);
  EXPECT_EQ(ReadAll(other), otherBytes);

  // Any other name in the target folder is free.
  const ProgramRun run = RunSplitProgram({source, target, QStringLiteral("--by"), QStringLiteral("single"),
                                          QStringLiteral("--report"), target + QStringLiteral("/report.html"),
                                          QStringLiteral("--json"), target + QStringLiteral("/run.json")});
  EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
  EXPECT_TRUE(QFileInfo::exists(target + QStringLiteral("/report.html")));
  EXPECT_EQ(ReadSplitRows(target + QStringLiteral("/run.json")).size(), 2);
}

// One folder's name is too long for a file name, so --by multiple cannot
// make its file; a target folder that is a file refuses every file.
QByteArray LongNameMail(bool longFolderEmpty) {
  const QByteArray longName = QString(200, QChar(0x6587)).toUtf8();
  QByteArray json = R"json({"title": "Mail", "views": [ {"name": "Inbox", "folder": true},
    {"name": ")json" + longName + R"json(", "folder": true} ],
    "documents": [ {"id": "d1", "folders": ["Inbox"]}, {"id": "d2", "folders": ["Inbox"]})json";
  if (!longFolderEmpty) json += R"json(, {"id": "d3", "folders": [")json" + longName + "\"]}";
  return json + "] }";
}

TEST_F(SplitProgramTest, TargetsThatCannotBeMadeAreCountedAsFailed) {
  const QString longFolder = QStringLiteral("Folders\\") + QString(200, QChar(0x6587));
  QFile file(Path(QStringLiteral("plain")));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  const QString withDocument = Build(QStringLiteral("mail.nsf"), LongNameMail(false));
  // Every document is copied, yet a file the run was asked for is missing.
  const QString emptyFolder = Build(QStringLiteral("empty.nsf"), LongNameMail(true));

  const struct {
    QString source;
    QString target;
    int failedInbox;
    int failedLong;
    QString lastLine;
  } cases[] = {
      {withDocument, Path(QStringLiteral("out")), 0, 1, FailuresLine(1)},
      {withDocument, Path(QStringLiteral("plain")), 2, 1, FailuresLine(3)},
      {emptyFolder, Path(QStringLiteral("out")), 0, 0,
       QStringLiteral("Process completed, but 1 target files could not be created.")},
  };
  for (const auto& c : cases) {
    const QString json = Path(QStringLiteral("run.json"));
    const ProgramRun run =
        RunSplitProgram({c.source, c.target, QStringLiteral("--by"), QStringLiteral("multiple"),
                         QStringLiteral("--json"), json});
    const std::string call = (c.source + u' ' + c.target).toStdString();
    EXPECT_EQ(run.exitCode, 4) << call << run.err.toStdString();
    EXPECT_EQ(LastLine(run.out), c.lastLine) << call;
    const QList<StatusRowSeen> rows = ReadSplitRows(json);
    ASSERT_EQ(rows.size(), 3) << call;  // Folders, Folders\Inbox, the long one
    EXPECT_EQ(rows[1].folderName, QStringLiteral("Folders\\Inbox"));
    EXPECT_EQ(rows[1].failed, c.failedInbox) << call;
    EXPECT_EQ(rows[1].processed, 2 - c.failedInbox) << call;
    EXPECT_EQ(rows[2].folderName, longFolder);
    EXPECT_EQ(rows[2].itemCount, c.failedLong) << call;
    EXPECT_EQ(rows[2].failed, c.failedLong) << call;
    EXPECT_TRUE(rows[2].status.startsWith(kTargetNotCreated) &&
                rows[2].status.size() > kTargetNotCreated.size())
        << rows[2].status.toStdString();
    const QJsonObject summary = ReadJsonObject(json);
    EXPECT_EQ(summary.value(QStringLiteral("failedItems")).toInt(), c.failedInbox + c.failedLong) << call;
    EXPECT_EQ(summary.value(QStringLiteral("notInAnyTarget")).toInt(), c.failedLong + c.failedInbox)
        << call;
  }

  // With one target for everything, a target folder that is a file ends the
  // run at its start: the engine's message, nothing copied, exit 1.
  const ProgramRun run = RunSplitProgram({withDocument, Path(QStringLiteral("plain")),
                                          QStringLiteral("--by"), QStringLiteral("single")});
  EXPECT_EQ(run.exitCode, 1);
  // The real reason, never a journal the file does not have.
  EXPECT_TRUE(
      run.err.contains(QStringLiteral("A folder named in the path is a file, not a folder")))
      << run.err.toStdString();
  EXPECT_FALSE(run.err.contains(QStringLiteral("journal"))) << run.err.toStdString();
  EXPECT_EQ(LastLine(run.out), QStringLiteral("Source documents in no target file: 3"));
}

// Documents in no folder or only in "($All)" are never copied; the end says how many.
TEST_F(SplitProgramTest, CountsSourceDocumentsThatReachNoTarget) {
  const QString source = Build(QStringLiteral("mail.nsf"), R"json({"title": "Mail",
    "views": [ {"name": "Mail", "folder": true}, {"name": "Other", "folder": true}, {"name": "($All)"} ],
    "documents": [ {"id": "d1", "created": "2020-01-01T10:00:00", "folders": ["Mail"]},
                   {"id": "d2", "created": "2020-01-01T10:00:00"},
                   {"id": "d3", "created": "2021-01-01T10:00:00", "folders": ["Mail", "Other"]},
                   {"id": "d4", "created": "2021-01-01T10:00:00", "folders": ["Other"]} ] })json");
  const struct {
    QStringList options;
    int notInAnyTarget;
  } cases[] = {
      {{QStringLiteral("--by"), QStringLiteral("single")}, 1},
      {{QStringLiteral("--by"), QStringLiteral("multiple")}, 1},
      {{QStringLiteral("--by"), QStringLiteral("single"), QStringLiteral("--folder"), QStringLiteral("Folders\\Other")}, 2},
      {{QStringLiteral("--by"), QStringLiteral("year"), QStringLiteral("--range"), QStringLiteral("2021:2021")}, 2},
  };
  int round = 0;
  for (const auto& c : cases) {
    const QString json = Path(QStringLiteral("run.json"));
    const ProgramRun run = RunSplitProgram(QStringList{source, Path(QStringLiteral("out%1").arg(++round))} +
                                           c.options + QStringList{QStringLiteral("--json"), json});
    const std::string call = c.options.join(u' ').toStdString();
    EXPECT_EQ(run.exitCode, 0) << call << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("\nSource documents in no target file: %1\n").arg(c.notInAnyTarget)))
        << call << run.out.toStdString();
    EXPECT_EQ(LastLine(run.out), QStringLiteral("Process completed successfully.")) << call;
    EXPECT_EQ(ReadJsonObject(json).value(QStringLiteral("notInAnyTarget")).toInt(), c.notInAnyTarget) << call;
  }
}

// A small file system of its own for the target: the disk fills up mid-copy.
TEST_F(SplitProgramTest, FullDiskEndsWithFailuresAndAnOpenableTarget) {
  if (!CanIsolate()) GTEST_SKIP() << "no mount namespace here for a small file system";
  const QString source = Build(QStringLiteral("mail.nsf"), MailFolderOf(40, 40000));
  const QString disk = Path(QStringLiteral("disk"));
  ASSERT_TRUE(QDir().mkpath(disk));
  const QString json = Path(QStringLiteral("run.json"));
  const QString kept = Path(QStringLiteral("kept"));
  // Room for the sample's copy and about half of the documents.
  const QString script = QStringLiteral(
      "mount -t tmpfs -o size=1000k tmpfs \"$1\" || exit 90\n"
      "\"$2\" \"$3\" \"$1/out\" --by single --json \"$4\"; rc=$?\n"
      "cp -a \"$1/out\" \"$5\"; exit $rc\n");
  const ProgramRun run =
      RunIsolated(script, {disk, QStringLiteral(QUENDRA_SPLIT), source, json, kept});
  ASSERT_NE(run.exitCode, 90) << run.err.toStdString();
  EXPECT_EQ(run.exitCode, 4) << run.err.toStdString();
  const QList<StatusRowSeen> rows = ReadSplitRows(json);
  ASSERT_EQ(rows.size(), 2);  // Folders, Folders\Mail
  const StatusRowSeen& mail = rows[1];
  EXPECT_GT(mail.failed, 0);
  EXPECT_GT(mail.processed, 0);
  EXPECT_EQ(mail.processed + mail.failed, 40);
  EXPECT_EQ(LastLine(run.out), FailuresLine(mail.failed));
  // What was left behind opens, and holds what the row says was copied.
  EXPECT_EQ(DocIds(kept + QStringLiteral("/mail.nsf")).size(), mail.processed);
}

// A file size limit (ulimit -f) is a full disk to the run: the same failures, the JSON
// written, an openable target; never an end by SIGXFSZ.
TEST_F(SplitProgramTest, AFileSizeLimitEndsLikeAFullDisk) {
  const QString source = Build(QStringLiteral("mail.nsf"), MailFolderOf(40, 40000));
  const QString json = Path(QStringLiteral("run.json"));
  const QString target = Path(QStringLiteral("out"));
  // In KB: room for the sample's copy and about half of the documents.
  const ProgramRun run = RunProgram(
      QStringLiteral("bash"),
      {QStringLiteral("-c"), QStringLiteral("ulimit -f 1000 && exec \"$@\""),
       QStringLiteral("bash"), QStringLiteral(QUENDRA_SPLIT), source, target,
       QStringLiteral("--by"), QStringLiteral("single"), QStringLiteral("--json"), json});
  EXPECT_EQ(run.exitCode, 4) << run.err.toStdString();
  const QList<StatusRowSeen> rows = ReadSplitRows(json);
  ASSERT_EQ(rows.size(), 2);
  EXPECT_GT(rows[1].failed, 0);
  EXPECT_GT(rows[1].processed, 0);
  EXPECT_EQ(rows[1].processed + rows[1].failed, 40);
  EXPECT_EQ(LastLine(run.out), FailuresLine(rows[1].failed));
  EXPECT_EQ(DocIds(target + QStringLiteral("/mail.nsf")).size(), rows[1].processed);
}

// No room even for the first target: the reason given is the full disk.
TEST_F(SplitProgramTest, NoRoomForATargetSaysTheDiskIsFull) {
  if (!CanIsolate()) GTEST_SKIP() << "no mount namespace here for a small file system";
  const QString source = Build(QStringLiteral("mail.nsf"), MailFolderOf(2, 1000));
  const QString disk = Path(QStringLiteral("disk"));
  ASSERT_TRUE(QDir().mkpath(disk));
  const QString script = QStringLiteral(
      "mount -t tmpfs -o size=16k tmpfs \"$1\" || exit 90\n"
      "\"$2\" \"$3\" \"$1/out\" --by single --quiet\n");
  const ProgramRun run = RunIsolated(script, {disk, QStringLiteral(QUENDRA_SPLIT), source});
  ASSERT_NE(run.exitCode, 90) << run.err.toStdString();
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.err,
            QStringLiteral("quendra-split: Cannot create \"%1/out/mail.nsf\": The disk is full\n")
                .arg(disk));
}

// Writable by nobody: root's runs need a read-only mount to see that.
TEST_F(SplitProgramTest, ReadOnlyTargetFolderEndsWithAMessage) {
  const bool root = ::geteuid() == 0;
  if (root && !CanIsolate()) GTEST_SKIP() << "root ignores permissions and no mount namespace here";
  const QString source = Build(QStringLiteral("mail.nsf"), R"json({"title": "Mail",
    "views": [ {"name": "Mail", "folder": true} ],
    "documents": [ {"id": "d1", "folders": ["Mail"]}, {"id": "d2", "folders": ["Mail"]} ] })json");
  const QString target = Path(QStringLiteral("locked"));
  ASSERT_TRUE(QDir().mkpath(target));
  if (!root) {
    ASSERT_TRUE(QFile::setPermissions(target, QFile::ReadOwner | QFile::ExeOwner));
  }
  const struct {
    const char* mode;
    int exitCode;
    QString lastLine;
  } cases[] = {
      {"single", 1, QStringLiteral("Source documents in no target file: 2")},
      {"multiple", 4, FailuresLine(2)},
  };
  for (const auto& c : cases) {
    const QStringList args{source, target, QStringLiteral("--by"), QLatin1String(c.mode)};
    const ProgramRun run =
        root ? RunIsolated(QStringLiteral("mount --bind \"$1\" \"$1\" && mount -o remount,ro,bind \"$1\" && "
                                          "shift && exec \"$@\""),
                           QStringList{target, QStringLiteral(QUENDRA_SPLIT)} + args)
             : RunSplitProgram(args);
    EXPECT_EQ(run.exitCode, c.exitCode) << c.mode << ": " << run.err.toStdString();
    EXPECT_EQ(LastLine(run.out), c.lastLine) << c.mode;
    EXPECT_TRUE(NsfFiles(target).isEmpty()) << c.mode;
  }
  if (!root) return;
  // A folder the run must make on a read-only file system: that, not a missing folder, is
  // the reason given.
  const ProgramRun run = RunIsolated(
      QStringLiteral(
          "mount --bind \"$1\" \"$1\" && mount -o remount,ro,bind \"$1\" && shift && exec \"$@\""),
      {target, QStringLiteral(QUENDRA_SPLIT), source, target + QStringLiteral("/sub"),
       QStringLiteral("--by"), QStringLiteral("single")});
  EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
  EXPECT_TRUE(run.err.contains(QStringLiteral("read-only"))) << run.err.toStdString();
  EXPECT_FALSE(run.err.contains(QStringLiteral("Directory does not exist")))
      << run.err.toStdString();
}

// A target folder that cannot be entered, or that the run must make inside one: the message
// names the file it was to make and says why, never a journal. Root enters every folder
// unless it gives up overriding permissions.
TEST_F(SplitProgramTest, ATargetFolderThatCannotBeEnteredIsNamedWithTheReason) {
  const QStringList noOverride{QStringLiteral("--bounding-set=-dac_override,-dac_read_search")};
  const bool root = ::geteuid() == 0;
  if (root &&
      RunProgram(QStringLiteral("setpriv"), noOverride + QStringList{QStringLiteral("true")})
              .exitCode != 0)
    GTEST_SKIP() << "root without setpriv enters every folder";
  const QString source = Build(QStringLiteral("mail.nsf"), MailFolderOf(2, 100));
  const QString locked = Path(QStringLiteral("locked"));
  ASSERT_TRUE(QDir().mkpath(locked));
  ASSERT_TRUE(QFile::setPermissions(locked, QFileDevice::Permissions()));
  for (const QString& target : {locked, locked + QStringLiteral("/out")}) {
    SCOPED_TRACE(target.toStdString());
    const QStringList args{source, target, QStringLiteral("--by"), QStringLiteral("single")};
    const ProgramRun run =
        root ? RunProgram(QStringLiteral("setpriv"),
                          noOverride + QStringList{QStringLiteral(QUENDRA_SPLIT)} + args)
             : RunSplitProgram(args);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err.toStdString(),
              QStringLiteral("quendra-split: Cannot create \"%1/mail.nsf\": The folder cannot be "
                             "entered: access is denied\n")
                  .arg(target)
                  .toStdString());
    EXPECT_EQ(LastLine(run.out), QStringLiteral("Source documents in no target file: 2"));
  }
  ASSERT_TRUE(
      QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

// The source goes away while its documents are copied: whatever the layer
// can still read, the rows add up and the end matches them.
TEST_F(SplitProgramTest, SourceDeletedMidRunEndsWithHonestCounts) {
  const QString source = Build(QStringLiteral("mail.nsf"), MailFolderOf(300, 20000));
  const QString target = Path(QStringLiteral("out"));
  const QString json = Path(QStringLiteral("run.json"));
  QProcess process;
  process.start(QStringLiteral(QUENDRA_SPLIT),
                {source, target, QStringLiteral("--by"), QStringLiteral("single"), QStringLiteral("--json"), json});
  ASSERT_TRUE(process.waitForStarted());
  const QDeadlineTimer deadline(60000);
  while (!QFileInfo::exists(target + QStringLiteral("/mail.nsf")) && !deadline.hasExpired() &&
         process.state() == QProcess::Running) {
    QThread::msleep(2);
  }
  ASSERT_TRUE(QFile::remove(source));
  ASSERT_TRUE(process.waitForFinished(300000));
  const QString out = QString::fromUtf8(process.readAllStandardOutput());

  const QList<StatusRowSeen> rows = ReadSplitRows(json);
  ASSERT_EQ(rows.size(), 2);
  for (const StatusRowSeen& row : rows) {
    EXPECT_EQ(row.processed + row.filtered + row.failed, row.itemCount) << row.folderName.toStdString();
  }
  const int failed = Sum(rows, &StatusRowSeen::failed);
  EXPECT_EQ(process.exitCode(), failed > 0 ? 4 : 0);
  EXPECT_EQ(LastLine(out), failed > 0 ? FailuresLine(failed) : QStringLiteral("Process completed successfully."));
  EXPECT_EQ(DocIds(target + QStringLiteral("/mail.nsf")).size(), Sum(rows, &StatusRowSeen::processed));
}

// Another program takes the source's lock mid-run and keeps it: after a few
// reads that each waited out the lock, the run ends saying so, the documents
// not copied counted failed, instead of waiting that long for every one.
TEST_F(SplitProgramTest, ASourceHeldLockedEndsTheRunAfterABoundedWait) {
  const QString source = Path(QStringLiteral("big.nsf"));
  const ProgramRun generated =
      RunProgram(QStringLiteral(QUENDRA_NSF),
                 {QStringLiteral("generate"), source, QStringLiteral("--docs"),
                  QStringLiteral("1500"), QStringLiteral("--seed"), QStringLiteral("3"),
                  QStringLiteral("--body-bytes"), QStringLiteral("4000")});
  ASSERT_EQ(generated.exitCode, 0) << generated.err.toStdString();
  const QByteArray sourceBytes = ReadAll(source);
  const QString target = Path(QStringLiteral("out"));
  const QString json = Path(QStringLiteral("run.json"));
  QProcess process;
  process.start(QStringLiteral(QUENDRA_SPLIT),
                {source, target, QStringLiteral("--by"), QStringLiteral("single"),
                 QStringLiteral("--json"), json});
  ASSERT_TRUE(process.waitForStarted());
  QDeadlineTimer started(120000);
  while (QFileInfo(target + QStringLiteral("/big.nsf")).size() < 400'000 && !started.hasExpired()) {
    if (process.waitForFinished(10)) break;
  }
  ASSERT_EQ(process.state(), QProcess::Running) << "the split ended before the lock was taken";

  HeldLock lock(source);
  ASSERT_TRUE(lock.Held());
  // A change the run notices (the file's change time), so it reads afresh and meets the lock.
  ASSERT_EQ(::chmod(QFile::encodeName(source).constData(), 0644), 0);

  const bool ended = process.waitForFinished(180000);
  lock.Release();
  ASSERT_TRUE(ended) << "the run kept waiting on the lock";
  EXPECT_EQ(process.exitCode(), 4);
  EXPECT_THAT(
      QString::fromUtf8(process.readAllStandardError()).toStdString(),
      ::testing::HasSubstr((u'"' + QFileInfo(source).canonicalFilePath() +
                            QStringLiteral("\" is held locked by another program: the run stops."))
                               .toStdString()));
  const QList<StatusRowSeen> rows = ReadSplitRows(json);
  ASSERT_FALSE(rows.isEmpty());
  int failed = 0;
  for (const StatusRowSeen& row : rows) {
    EXPECT_EQ(row.processed + row.filtered + row.failed, row.itemCount)
        << row.folderName.toStdString();
    failed += row.failed;
  }
  EXPECT_GT(failed, 0);
  EXPECT_EQ(ReadJsonObject(json)[QStringLiteral("failedItems")].toInt(), failed);
  EXPECT_EQ(ReadAll(source), sourceBytes);
}

// A folder whose entries cannot be read, or one skipped for want of columns while it lists
// documents, says so in its row, and the run ends with failures, never as a plain success.
TEST_F(SplitProgramTest, FoldersNotCopiedSayWhyAndEndWithFailures) {
  const QByteArray mail = R"json({"title": "Mail", "views": [ {"name": "Inbox", "folder": true},
    {"name": "Bare", "folder": true, "columns": 0},
    {"name": "Empty bare", "folder": true, "columns": 0} ],
    "documents": [ {"id": "d1", "folders": ["Inbox"]}, {"id": "d2", "folders": ["Bare"]} ] })json";
  const struct {
    const char* name;
    bool damaged;
    QString folder;
    QString status;
  } cases[] = {
      {"no columns", false, QStringLiteral("Folders\\Bare"),
       QStringLiteral("Not copied: its design has no columns")},
      {"damaged filing index", true, QStringLiteral("Folders\\Inbox"),
       QStringLiteral("Not copied: Database is damaged")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString stem = QString::fromLatin1(c.name).replace(u' ', u'-');
    const QString source = Build(stem + QStringLiteral(".nsf"), mail);
    if (c.damaged) {
      ASSERT_TRUE(ZeroTablePages(source, "filing"));
    }
    const QString target = Path(stem + QStringLiteral("-out"));
    const QString json = target + QStringLiteral(".json");
    const ProgramRun run =
        RunSplitProgram({source, target, QStringLiteral("--by"), QStringLiteral("single"),
                         QStringLiteral("--json"), json});
    EXPECT_EQ(run.exitCode, 4) << run.out.toStdString() << run.err.toStdString();
    EXPECT_NE(LastLine(run.out), QStringLiteral("Process completed successfully."));
    QMap<QString, QString> statuses;
    for (const StatusRowSeen& row : ReadSplitRows(json)) statuses[row.folderName] = row.status;
    EXPECT_EQ(statuses.value(c.folder), c.status) << run.out.toStdString();
    // An empty folder without columns leaves nothing behind: nothing to say.
    if (!c.damaged) {
      EXPECT_EQ(
          LastLine(run.out),
          QStringLiteral(
              "Process completed, but 1 folders were not copied: see the \"Status\" column."));
      EXPECT_EQ(statuses.value(QStringLiteral("Folders\\Empty bare")), QStringLiteral("Completed"));
      EXPECT_EQ(DocIds(target + u'/' + stem + QStringLiteral(".nsf")),
                QStringList{QStringLiteral("d1")});
    }
  }
}

// A killed run's journal left in the target folder without its database:
// the next run neither plays it into its new file nor deletes it.
TEST_F(SplitProgramTest, ALeftoverJournalKeepsItsNameAndStays) {
  const QByteArray mail = R"json({"title": "Mail", "views": [ {"name": "Inbox", "folder": true} ],
    "documents": [ {"id": "d1", "folders": ["Inbox"]}, {"id": "d2", "folders": ["Inbox"]} ] })json";
  const QString source = Build(QStringLiteral("mail.nsf"), mail);
  const QString target = Path(QStringLiteral("out"));
  ASSERT_TRUE(QDir(Path(QString())).mkdir(QStringLiteral("out")));
  const QByteArray journal = ReadAll(source).left(4096);  // not empty: it would be rolled back
  {
    QFile file(target + QStringLiteral("/mail.nsf-journal"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(journal), journal.size());
  }
  const ProgramRun run = RunSplitProgram(
      {source, target, QStringLiteral("--by"), QStringLiteral("single"), QStringLiteral("--quiet"),
       QStringLiteral("--json"), Path(QStringLiteral("r.json"))});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  EXPECT_EQ(NsfFiles(target), QStringList{QStringLiteral("mail1.nsf")});
  EXPECT_EQ(DocIds(target + QStringLiteral("/mail1.nsf")),
            (QStringList{QStringLiteral("d1"), QStringLiteral("d2")}));
  EXPECT_EQ(ReadAll(target + QStringLiteral("/mail.nsf-journal")), journal);
}

// Runs that write into one folder at once each claim their names: no file
// is overwritten or lost, a lost race moves on to the next number.
TEST_F(SplitProgramTest, ConcurrentRunsIntoOneFolderKeepEveryFile) {
  QByteArray views;
  QByteArray docs;
  constexpr int kFolders = 8;
  for (int i = 0; i < kFolders; ++i) {
    const QString comma = i == 0 ? QString() : QStringLiteral(",");
    views += QStringLiteral("%1{\"name\": \"A%2\\\\Sub\", \"folder\": true}").arg(comma).arg(i).toUtf8();
    docs += QStringLiteral("%1{\"id\": \"d%2\", \"folders\": [\"A%2\\\\Sub\"]}").arg(comma).arg(i).toUtf8();
  }
  const QString source = Build(QStringLiteral("mail.nsf"),
                               R"json({"title": "Mail", "views": [)json" + views + R"json(], "documents": [)json" + docs + "] }");
  constexpr int kRuns = 3;
  for (int round = 0; round < 2; ++round) {
    const QString target = Path(QStringLiteral("out%1").arg(round));
    std::vector<std::unique_ptr<QProcess>> runs;
    for (int r = 0; r < kRuns; ++r) {
      runs.push_back(std::make_unique<QProcess>());
      runs.back()->start(QStringLiteral(QUENDRA_SPLIT),
                         {source, target, QStringLiteral("--by"), QStringLiteral("multiple"), QStringLiteral("--quiet"),
                          QStringLiteral("--json"), Path(QStringLiteral("run%1-%2.json").arg(round).arg(r))});
    }
    std::set<QString> names;
    int rowCount = 0;
    for (int r = 0; r < kRuns; ++r) {
      ASSERT_TRUE(runs[static_cast<std::size_t>(r)]->waitForFinished(300000));
      EXPECT_EQ(runs[static_cast<std::size_t>(r)]->exitCode(), 0) << r;
      for (const StatusRowSeen& row : ReadSplitRows(Path(QStringLiteral("run%1-%2.json").arg(round).arg(r)))) {
        ++rowCount;
        names.insert(row.nsfName);
        EXPECT_EQ(row.status, QStringLiteral("Completed")) << row.nsfName.toStdString();
        if (row.folderName.endsWith(QStringLiteral("\\Sub"))) {
          const QString id = QStringLiteral("d") + row.folderName.section(u'\\', 1, 1).mid(1);
          EXPECT_EQ(DocIds(row.nsfName), QStringList{id}) << row.nsfName.toStdString();
        }
      }
    }
    // Every row has its own file, and every file is some row's.
    EXPECT_EQ(rowCount, kRuns * (1 + 2 * kFolders));
    EXPECT_EQ(static_cast<int>(names.size()), rowCount);
    EXPECT_EQ(NsfFiles(target).size(), rowCount);
  }
}

}  // namespace

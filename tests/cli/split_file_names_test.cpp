// The files a split of a generated mail file makes tell themselves apart:
// a folder's file is named after its whole path, size parts are numbered as
// their titles count, a taken name gets " (2)", and nothing holding no
// document gets a file or a folder. With --copy-per-folder the names are
// those splits always gave.
#include "manager/notes/messages.h"
#include "tests/cli/split_test_support.h"
#include "tests/support/qstring_print.h"

#include <QJsonArray>
#include <QRegularExpression>

#include <gmock/gmock.h>

namespace {

using ::testing::Contains;
using ::testing::IsSupersetOf;
using ::testing::Not;

// Runs the split program on a generated mail file and holds the names, titles, counts and warnings
// it gives against the files it made. SetUp generates a fresh source for each test. The helpers
// start the nsf program's info command and read its JSON, so they tell what a file stores and not
// what the split says of it. The tests compare three accounts of the same split with each other:
// the text or JSON plan, the status rows of a run, and the files on disk. Where a test needs both
// plan and run, the plan comes first, while the target folder does not exist yet.
class SplitFileNamesTest : public SplitProgramTest {
 protected:
  void SetUp() override {
    SplitProgramTest::SetUp();
    source_ = Generate(QStringLiteral("mail.nsf"), 200, 5);
  }

  // A failed info run is recorded but does not stop the test, because gtest's ASSERT macros do not
  // compile in a function that returns a value. Output that is no JSON gives an empty title, so a
  // caller's comparison with a real title fails as well.
  QString Title(const QString& nsf) const {
    const ProgramRun info = RunProgram(QStringLiteral(QUENDRA_NSF),
                                       {QStringLiteral("info"), nsf, QStringLiteral("--json")});
    EXPECT_EQ(info.exitCode, 0) << info.err.toStdString();
    return QJsonDocument::fromJson(info.out.toUtf8())
        .object()
        .value(QStringLiteral("title"))
        .toString();
  }

  // The fallback of -1 marks output that cannot be parsed or holds no such number. No real count
  // equals it, so a failed run cannot pass as a file with 0 documents.
  qint64 DocumentCount(const QString& nsf) const {
    const ProgramRun info = RunProgram(QStringLiteral(QUENDRA_NSF),
                                       {QStringLiteral("info"), nsf, QStringLiteral("--json")});
    return QJsonDocument::fromJson(info.out.toUtf8())
        .object()[QStringLiteral("documents")]
        .toInteger(-1);
  }

  // A failed run gives an empty list. A caller that wants to prove a name absent should therefore
  // also check that some other name is present, or the empty list would pass.
  QStringList ViewNames(const QString& nsf) const {
    const ProgramRun info = RunProgram(QStringLiteral(QUENDRA_NSF),
                                       {QStringLiteral("info"), nsf, QStringLiteral("--json")});
    QStringList names;
    // toArray returns the array by value and the loop keeps that value alive, so it does not
    // matter that the document and object it came from are gone before the first pass.
    for (const QJsonValue& view :
         QJsonDocument::fromJson(info.out.toUtf8()).object()[QStringLiteral("views")].toArray())
      names.append(view.toObject()[QStringLiteral("name")].toString());
    return names;
  }

  QString source_;
};

// Makes a plan, then a run with the same source, target and mode, so that each row of the plan can
// be checked against a made file. A last run with --copy-per-folder checks the other naming
// scheme.
TEST_F(SplitFileNamesTest, OneFilePerFolderIsNamedAfterTheWholePath) {
  const QString out = Path(QStringLiteral("out"));
  const QString json = Path(QStringLiteral("run.json"));
  const ProgramRun plan = RunSplitProgram(
      {source_, out, QStringLiteral("--by"), QStringLiteral("multiple"), QStringLiteral("--plan")});
  ASSERT_EQ(plan.exitCode, 0) << plan.err.toStdString();
  const ProgramRun run =
      RunSplitProgram({source_, out, QStringLiteral("--by"), QStringLiteral("multiple"),
                       QStringLiteral("--quiet"), QStringLiteral("--json"), json});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();

  const QStringList files = NsfFiles(out);
  // The levels of a path are joined with "-" and the leading "Folders" node is left out:
  // Folders\Customers\Helix Labs\Contracts becomes Customers-Helix Labs-Contracts_mail.nsf. A
  // superset is enough, since the generated mail has other folders too.
  EXPECT_THAT(files, IsSupersetOf({QStringLiteral("Customers-Elbrus Bank-Contracts_mail.nsf"),
                                   QStringLiteral("Customers-Helix Labs-Contracts_mail.nsf"),
                                   QStringLiteral("Reports-By Size_mail.nsf"),
                                   QStringLiteral("($Inbox)_mail.nsf")}));
  EXPECT_THAT(files, Not(Contains(QStringLiteral("Folders_mail.nsf"))))
      << "the grouping node holds nothing";
  // Two folders end in "Contracts", so a file named after the last level alone could not tell
  // which of them it holds.
  EXPECT_THAT(files, Not(Contains(QStringLiteral("Contracts_mail.nsf"))));
  // The title keeps the backslashes of the path, which the file name replaces.
  EXPECT_EQ(Title(out + QStringLiteral("/Customers-Helix Labs-Contracts_mail.nsf")),
            QStringLiteral("Mail of Anna Berg (Customers\\Helix Labs\\Contracts)"));

  // A folder without a document gets a row that says so, and no file; the plan said it first.
  int withoutFile = 0;
  // Rows fall into two kinds: with documents, the named file must exist; without, the row must
  // carry the no-file status and an empty file name. The second kind is counted for the comparison
  // with the plan below.
  for (const StatusRowSeen& row : ReadSplitRows(json)) {
    EXPECT_NE(row.folderName, QStringLiteral("Folders"));
    if (row.itemCount > 0) {
      EXPECT_TRUE(QFileInfo::exists(row.nsfName)) << row.nsfName.toStdString();
      continue;
    }
    ++withoutFile;
    EXPECT_EQ(row.status, QString(kStatusNoFileMade)) << row.folderName.toStdString();
    EXPECT_TRUE(row.nsfName.isEmpty()) << row.nsfName.toStdString();
  }
  // Without at least one such row the checks for empty folders above would never have run.
  EXPECT_GT(withoutFile, 0) << "the generated mail has empty system views";
  const PlanTextSeen table = ReadPlanText(plan.out);
  ASSERT_TRUE(table.parsed) << plan.out.toStdString();
  int notMade = 0;
  for (const PlanRowSeen& row : table.rows) {
    // In a row for a file that will not be made, the folders column holds a fixed marker in place
    // of folder names, and the size column a dash.
    if (row.folders != QString(kPlanNotMade)) continue;
    ++notMade;
    EXPECT_EQ(row.documents, 0);
    EXPECT_EQ(row.megabytes, QStringLiteral("-"));
  }
  EXPECT_EQ(notMade, withoutFile) << plan.out.toStdString();
  // Only the file count is checked here. For totals of "7 files, 150 documents", section from
  // field 2 on gives "150 documents", and the expected text puts the number of files found on disk
  // before it.
  EXPECT_EQ(table.totals,
            QStringLiteral("%1 files, ").arg(files.size()) + table.totals.section(u' ', 2))
      << "the totals count the files made";
  // Both "Contracts" folders have a row of their own, titled and filed by the whole path.
  for (const char* name : {"Elbrus Bank", "Helix Labs"}) {
    const QString bank = QString::fromLatin1(name);
    const QString path = out + "/Customers-" + bank + "-Contracts_mail.nsf";
    // The row is looked up by the full path of the file, and the null check must stop the test
    // before the row is read.
    const PlanRowSeen* row = table.Row(path);
    ASSERT_NE(row, nullptr) << path.toStdString() << "\n" << plan.out.toStdString();
    EXPECT_EQ(row->title, "Mail of Anna Berg (Customers\\" + bank + "\\Contracts)");
    // Unlike the title and the file name, the folders column does show the "Folders" node.
    EXPECT_EQ(row->folders, "Folders\\Customers\\" + bank + "\\Contracts");
    EXPECT_EQ(row->documents, DocumentCount(path));
  }

  // As splits always named them: after the last level, a counter glued on.
  const QString old = Path(QStringLiteral("old"));
  // A target folder of its own keeps the files of the first run out of this listing.
  ASSERT_EQ(RunSplitProgram({source_, old, QStringLiteral("--by"), QStringLiteral("multiple"),
                             QStringLiteral("--copy-per-folder"), QStringLiteral("--quiet")})
                .exitCode,
            0);
  // Both "Contracts" folders want the same name here, so the second one gets Contracts_mail1.nsf.
  // The grouping node has a file too, which the first run must not make.
  EXPECT_THAT(NsfFiles(old),
              IsSupersetOf(
                  {QStringLiteral("Contracts_mail.nsf"), QStringLiteral("Contracts_mail1.nsf"),
                   QStringLiteral("ReportsBy Size_mail.nsf"), QStringLiteral("Folders_mail.nsf")}));
}

// Names and titles by operation; the same request again finds its names
// taken and adds " (2)".
TEST_F(SplitFileNamesTest, NamesAndTitlesSayWhatEachFileHolds) {
  const QString sample = QFileInfo(QStringLiteral(QUENDRA_SPLIT)).absolutePath() +
                         QStringLiteral("/VelmoraSample.nsf");
  // The limit is the sample's size plus three quarters of the source's, in bytes as the "B" says.
  // With a sample of 200000 bytes and a source of 1000000 it would be 950000B. The case below
  // expects exactly two parts from it.
  const QString limit =
      QString::number(QFileInfo(sample).size() + 3 * QFileInfo(source_).size() / 4) + u'B';
  // A case must list each file its options make, because the files in the folder are counted at
  // the end of the case.
  const struct {
    QStringList options;
    std::vector<std::pair<QString, QString>> files;  // name, title
  } cases[] = {
      {{"--by", "single"}, {{"mail.nsf", "Mail of Anna Berg (selected folders)"}}},
      {{"--by", "size", "--limit", limit},
       {{"mail_part1.nsf", "Mail of Anna Berg (part 1)"},
        {"mail_part2.nsf", "Mail of Anna Berg (part 2)"}}},
      {{"--by", "year", "--range", "2015:2017", "--range", "2018:2024", "--file-per-range"},
       {{"mail_2015-2017.nsf", "Mail of Anna Berg 2015-2017"},
        {"mail_2018-2024.nsf", "Mail of Anna Berg 2018-2024"}}},
  };
  int round = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.options.join(u' ').toStdString());
    // Each case gets its own folder, out1 for the first, so that names taken by one case do not
    // push another to " (2)".
    const QString out = Path(QStringLiteral("out%1").arg(++round));
    // The same command runs twice into the same folder: the first pass expects the plain names,
    // the second the names with " (2)".
    for (const QString& again : {QString(), QStringLiteral(" (2)")}) {
      const ProgramRun run =
          RunSplitProgram(QStringList{source_, out, QStringLiteral("--quiet")} + c.options);
      ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
      for (const auto& [name, title] : c.files) {
        // The suffix goes before the extension: mail_part1.nsf becomes mail_part1 (2).nsf. In the
        // first pass the replacement changes nothing.
        const QString file =
            out + u'/' + QString(name).replace(QStringLiteral(".nsf"), again + ".nsf");
        ASSERT_TRUE(QFileInfo::exists(file))
            << file.toStdString() << " in " << NsfFiles(out).join(u',').toStdString();
        // The title is the same in both passes; the " (2)" belongs to the file name alone.
        EXPECT_EQ(Title(file), title);
      }
    }
    // Two passes make two sets: 2 files for the single case, 4 for each of the others. A stray
    // extra file fails here.
    EXPECT_EQ(NsfFiles(out).size(), static_cast<qsizetype>(2 * c.files.size()))
        << NsfFiles(out).join(u',').toStdString();
  }
  // The selected folders' file has no folder for the grouping node or a level above real folders.
  const QStringList views = ViewNames(Path(QStringLiteral("out1/mail.nsf")));
  EXPECT_THAT(views, Contains(QStringLiteral("Customers\\Elbrus Bank\\Contracts")));
  EXPECT_THAT(views, Not(Contains(QStringLiteral("Folders"))));
}

// --plan warns before the run: overlapping ranges, ranges or files without a document,
// files much larger than the source; a plan without a reason to warn has no warning.
TEST_F(SplitFileNamesTest, ThePlanWarnsBeforeTheRun) {
  // All plans below share this folder name. It must stay unmade until the real run near the end,
  // since its absence is what proves that a plan writes nothing.
  const QString out = Path(QStringLiteral("out"));
  const struct {
    QStringList options;
    QStringList warnings;
  } cases[] = {
      {{"--by", "year", "--range", "2015:2019", "--range", "2017:2024", "--file-per-range"},
       {"Warning: the ranges 2015-2019 and 2017-2024 overlap: a document of both goes to the first "
        "one"}},
      {{"--by", "date", "--range", "1990-01-01:1990-12-31"},
       {"Warning: " + out + "/mail.nsf would hold no document",
        "Warning: no document lies in the ranges"}},
      {{"--by", "year", "--range", "1990:1991", "--range", "2015:2024", "--file-per-range"},
       {"Warning: " + out + "/mail_1990-1991.nsf would hold no document"}},
      {{"--by", "year", "--range", "2015:2024"}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.options.join(u' ').toStdString());
    const ProgramRun plan =
        RunSplitProgram(QStringList{source_, out, QStringLiteral("--plan")} + c.options);
    ASSERT_EQ(plan.exitCode, 0) << plan.err.toStdString();
    // Each output line is matched by itself, and the lists are compared whole, so number, wording
    // and order of the warnings all count. The last case expects an empty list.
    EXPECT_EQ(plan.out.split(u'\n').filter(QRegularExpression("^Warning: ")), c.warnings)
        << plan.out.toStdString();
    EXPECT_FALSE(QFileInfo::exists(out));
  }
  // One file per folder stores a document in each folder's file: far more than the source.
  const ProgramRun multiple = RunSplitProgram(
      {source_, out, QStringLiteral("--plan"), QStringLiteral("--by"), QStringLiteral("multiple")});
  const QStringList larger =
      multiple.out.split(u'\n').filter(QStringLiteral("more than twice the source's"));
  ASSERT_EQ(larger.size(), 1) << multiple.out.toStdString();
  EXPECT_TRUE(larger.first().startsWith("Warning: the files would take about "))
      << larger.first().toStdString();

  // --plan --json: the same files and warnings, as JSON; still nothing made.
  const QString json = Path(QStringLiteral("plan.json"));
  const ProgramRun asJson =
      RunSplitProgram({source_, out, QStringLiteral("--plan"), QStringLiteral("--by"),
                       QStringLiteral("multiple"), QStringLiteral("--json"), json});
  ASSERT_EQ(asJson.exitCode, 0) << asJson.err.toStdString();
  // Asking for JSON must not change the printed plan. The table read below from the first output
  // therefore describes the JSON plan as well.
  EXPECT_EQ(asJson.out, multiple.out);
  EXPECT_FALSE(QFileInfo::exists(out));
  QFile file(json);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QJsonObject plan = QJsonDocument::fromJson(file.readAll()).object();
  const PlanTextSeen table = ReadPlanText(multiple.out);
  ASSERT_TRUE(table.parsed) << multiple.out.toStdString();
  QStringList warnings;
  for (const QJsonValue& warning : plan[QStringLiteral("warnings")].toArray())
    warnings.append(warning.toString());
  EXPECT_EQ(warnings, table.warnings);
  int made = 0;
  const QJsonArray files = plan[QStringLiteral("files")].toArray();
  // The loop uses one index for both lists, so they must be equally long and in the same order.
  ASSERT_EQ(files.size(), table.rows.size());
  for (qsizetype i = 0; i < files.size(); ++i) {
    const QJsonObject entry = files[i].toObject();
    const PlanRowSeen& row = table.rows[i];
    SCOPED_TRACE(row.path.toStdString());
    EXPECT_EQ(row.path, entry[QStringLiteral("path")].toString());
    EXPECT_EQ(row.title, entry[QStringLiteral("title")].toString());
    EXPECT_EQ(row.documents, entry[QStringLiteral("documents")].toInteger());
    if (!entry[QStringLiteral("made")].toBool()) {
      EXPECT_EQ(row.folders, QString(kPlanNotMade));
      continue;
    }
    ++made;
    const double megabytes = entry[QStringLiteral("estimatedBytes")].toDouble() / (1024.0 * 1024.0);
    // The table shows one decimal and at least 0.1. An estimate of 2000000 bytes is 1.907 MB,
    // shown as 1.9; one of 20000 bytes is 0.019 MB, shown as 0.1. Rounding is off by at most 0.05,
    // and the extra 0.001 absorbs floating point error.
    EXPECT_NEAR(row.megabytes.toDouble(), std::max(0.1, megabytes), 0.051)
        << row.megabytes.toStdString();
    // No tolerance here: the JSON carries the rounded figure itself beside the exact estimate in
    // bytes.
    EXPECT_EQ(row.megabytes.toDouble(), entry[QStringLiteral("megabytes")].toDouble());
    QStringList folders;
    for (const QJsonValue& folder : entry[QStringLiteral("folders")].toArray())
      folders.append(folder.toString());
    EXPECT_EQ(row.folders, folders.join(QStringLiteral(", ")));
  }
  EXPECT_EQ(plan[QStringLiteral("filesMade")].toInt(), made);
  EXPECT_EQ(table.notInAnyFile, plan[QStringLiteral("notInAnyFile")].toInteger(-1));
  // The documents no file would store are those the run then leaves in no file.
  const QString runJson = Path(QStringLiteral("run.json"));
  // This is the first run in this test that writes, so it has to follow the last check that the
  // target folder does not exist.
  ASSERT_EQ(RunSplitProgram({source_, out, QStringLiteral("--quiet"), QStringLiteral("--by"),
                             QStringLiteral("multiple"), QStringLiteral("--json"), runJson})
                .exitCode,
            0);
  QFile ran(runJson);
  ASSERT_TRUE(ran.open(QIODevice::ReadOnly));
  // The two fallbacks differ, so a key absent from both files gives -1 against -2 and fails
  // instead of matching.
  EXPECT_EQ(plan[QStringLiteral("notInAnyFile")].toInteger(-1),
            QJsonDocument::fromJson(ran.readAll()).object()[QStringLiteral("notInAnyTarget")].toInteger(-2));
  // The totals count files that would be made, not rows: five rows of which two are marked as not
  // made give "3 files".
  EXPECT_EQ(table.totals, QStringLiteral("%1 files, %2 documents")
                              .arg(made)
                              .arg(plan[QStringLiteral("documents")].toInteger()));
}

}  // namespace

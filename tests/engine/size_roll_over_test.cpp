// The size split inside the engine: when CheckTargetSize starts a new part,
// the continuation row it writes, and a part that cannot be created.
#include "manager/engine/file_system.h"
#include "manager/engine/split_run.h"
#include "manager/engine/status_grid_model.h"
#include "manager/engine/status_rows.h"
#include "manager/notes/folder_tree_paths.h"
#include "manager/notes/notes_text.h"
#include "tests/support/build_database.h"
#include "tests/support/notes_fixture.h"
#include "tests/support/recording_front_end.h"
#include "tests/support/split_run_access.h"
#include "tests/support/ticked_tree.h"

#include <QFile>
#include <QFileInfo>

namespace {

using Access = CDlgSplitThreadTestAccess;

// Folders A, B and C with 2, 3 and 1 documents.
const QByteArray kSource = R"json({
  "title": "Source",
  "views": [ {"name": "A", "folder": true}, {"name": "B", "folder": true}, {"name": "C", "folder": true} ],
  "documents": [
    {"id": "a1", "bodyBytes": 5000, "folders": ["A"]}, {"id": "a2", "bodyBytes": 5000, "folders": ["A"]},
    {"id": "b1", "bodyBytes": 5000, "folders": ["B"]}, {"id": "b2", "bodyBytes": 5000, "folders": ["B"]},
    {"id": "b3", "bodyBytes": 5000, "folders": ["B"]}, {"id": "c1", "bodyBytes": 5000, "folders": ["C"]} ] })json";

const QByteArray kSample = R"json({ "title": "Sample", "acl": [ {"name": "-Default-", "level": 2} ] })json";

// A status row as a test expects it: the part's file name, the folder, the
// four counts and the status.
struct ExpectedRow {
  const char* part;
  const char* folder;
  std::vector<int> counts;
  QString status;
};

class SizeRollOver : public NotesTest {
 protected:
  void SetUp() override {
    NotesTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(BuildDatabase(Session(), kSample, Path("sample.nsf")));
    request_.samplePath = Path("sample.nsf");
    options_.operation = SPLIT_BY_SIZE;
    options_.targetFolder = Path("out");
    options_.sourceFileName = QStringLiteral("mail.nsf");
    options_.sizeLimit = 1000;
    SplitFrontEnd frontEnd;
    frontEnd.statusGrid = &grid_;
    frontEnd.messages = &frontEnd_;
    frontEnd.progress = &frontEnd_;
    frontEnd.statusText = &frontEnd_;
    run_ = std::make_unique<CDlgSplitThread>(request_, source_, frontEnd, state_);
  }
  void TearDown() override {
    Access::Target(*run_).reset();
    source_.CloseDatabase();
    NotesTest::TearDown();
  }

  // A plain file of `bytes` bytes standing in for the current part.
  QString FileOfSize(const QString& name, qint64 bytes) {
    QFile file(Path(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(bytes, 'x'));
    return file.fileName();
  }

  QString Cell(StatusRow row, int column) const { return grid_.GetCellValue(row, column).toString(); }
  std::vector<int> Counts(StatusRow row) const {
    std::vector<int> counts;
    for (int column : {STATUS_COL_ITEM_COUNT, STATUS_COL_PROCESSED, STATUS_COL_FILTERED, STATUS_COL_FAILED})
      counts.push_back(grid_.GetCellValue(row, column).toInt());
    return counts;
  }

  void ExpectRows(const std::vector<ExpectedRow>& expected) const {
    const std::vector<StatusRow> rows = grid_.GetRows();
    ASSERT_EQ(rows.size(), expected.size()) << "every folder gets its row";
    for (std::size_t i = 0; i < rows.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(Cell(rows[i], STATUS_COL_NSF_NAME), Path("out/") + expected[i].part);
      EXPECT_EQ(Cell(rows[i], STATUS_COL_FOLDER_NAME), QLatin1String(expected[i].folder));
      EXPECT_EQ(Counts(rows[i]), expected[i].counts);
      EXPECT_EQ(Cell(rows[i], STATUS_COL_STATUS), expected[i].status);
    }
  }

  CVelmoraNSFFileManager source_{&context_.m_session};
  SplitRequest request_;
  ST_SPLIT_OPTIONS& options_ = request_.options;
  CStatusGridModel grid_{StatusColumnTitles()};
  RecordingFrontEnd frontEnd_;
  std::atomic<std::int32_t> state_{RUN_STATE_RUNNING};
  std::unique_ptr<CDlgSplitThread> run_;
};

TEST_F(SizeRollOver, NewPartOnceTheFileHasReachedTheLimit) {
  Access::DisplayPath(*run_) = QStringLiteral("Folders\\A");
  Access::NotesName(*run_) = QStringLiteral("A");
  const QString probe = FileOfSize("probe.bin", 999);
  Access::TargetPath(*run_) = probe;
  EXPECT_TRUE(Access::CheckTargetSize(*run_));
  EXPECT_EQ(Access::TargetPath(*run_), probe) << "below the limit: same part";

  // Measured afresh: one byte more reaches the limit exactly.
  QFile grow(probe);
  ASSERT_TRUE(grow.open(QIODevice::Append));
  grow.write("x", 1);
  grow.close();
  options_.operation = SPLIT_FOLDERS_SINGLE;
  EXPECT_TRUE(Access::CheckTargetSize(*run_));
  EXPECT_EQ(Access::TargetPath(*run_), probe) << "only a size split rolls over";
  EXPECT_TRUE(grid_.GetRows().empty());

  options_.operation = SPLIT_BY_SIZE;
  EXPECT_TRUE(Access::CheckTargetSize(*run_)) << "the document goes into the new part";
  EXPECT_EQ(Access::TargetPath(*run_), Path("out/mail.nsf"));
  ASSERT_TRUE(Access::Target(*run_) && !Access::Target(*run_)->m_database.IsNull());
  ASSERT_FALSE(Access::Target(*run_)->m_currentFolder.IsNull())
      << "the folder goes on in the new part";
  EXPECT_EQ(LNStringToText(Access::Target(*run_)->m_currentFolder.GetName()),
            QStringLiteral("A"));

  // No row before: the new one starts from 0.
  ASSERT_EQ(grid_.GetRows().size(), 1u);
  const StatusRow row = grid_.GetRows()[0];
  EXPECT_EQ(Access::CurrentRow(*run_), row);
  EXPECT_EQ(Cell(row, STATUS_COL_NSF_NAME), Path("out/mail.nsf"));
  EXPECT_EQ(Cell(row, STATUS_COL_FOLDER_NAME), QStringLiteral("Folders\\A"));
  EXPECT_EQ(Counts(row), (std::vector<int>{0, 0, 0, 0}));
  EXPECT_EQ(Cell(row, STATUS_COL_STATUS), QStringLiteral("Running"));
  EXPECT_TRUE(frontEnd_.Messages().isEmpty());

  // A size that cannot be read starts nothing.
  Access::TargetPath(*run_) = Path("missing.nsf");
  EXPECT_TRUE(Access::CheckTargetSize(*run_));
  EXPECT_EQ(Access::TargetPath(*run_), Path("missing.nsf"));
  EXPECT_EQ(grid_.GetRows().size(), 1u);
}

TEST_F(SizeRollOver, ContinuationRowCountsWhatTheOldRowLeft) {
  Access::DisplayPath(*run_) = QStringLiteral("($Inbox)");
  Access::NotesName(*run_) = QStringLiteral("($Inbox)");
  const struct {
    StatusRowValues old;
    int remaining;
  } cases[] = {
      {{QStringLiteral("p0.nsf"), QStringLiteral("($Inbox)"), 10, 3, 2, 1}, 4},
      {{QStringLiteral("p1.nsf"), QStringLiteral("($Inbox)"), 7, 7, 0, 0}, 0},
      {{QStringLiteral("p2.nsf"), QStringLiteral("($Inbox)"), 9, 0, 5, 0}, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.old.nsfName.toStdString());
    Access::StartRow(*run_, c.old);
    const StatusRow old = Access::CurrentRow(*run_);
    Access::TargetPath(*run_) = FileOfSize(c.old.nsfName, 1000);
    ASSERT_TRUE(Access::CheckTargetSize(*run_));

    EXPECT_EQ(Cell(old, STATUS_COL_STATUS), QStringLiteral("Completed"));
    EXPECT_EQ(Counts(old), (std::vector<int>{c.old.itemCount, c.old.processed, c.old.filtered, c.old.failed}));
    EXPECT_EQ(grid_.GetCellColors(old, STATUS_COL_STATUS).background, GridColor::FromRgb(25, 150, 27));
    EXPECT_EQ(grid_.GetCellColors(old, STATUS_COL_PROCESSED), CellColors{});

    const StatusRow next = grid_.GetRows().back();
    EXPECT_EQ(Access::CurrentRow(*run_), next);
    EXPECT_EQ(Cell(next, STATUS_COL_NSF_NAME), Access::TargetPath(*run_));
    EXPECT_EQ(Cell(next, STATUS_COL_FOLDER_NAME), QStringLiteral("($Inbox)"));
    EXPECT_EQ(Counts(next), (std::vector<int>{c.remaining, 0, 0, 0}));
    EXPECT_EQ(Cell(next, STATUS_COL_STATUS), QStringLiteral("Running"));
  }
  // Each roll-over made the next free name.
  for (const char* name : {"mail.nsf", "mail1.nsf", "mail2.nsf"})
    EXPECT_TRUE(QFileInfo::exists(Path("out/") + name));
}

// The sample disappears once the first part exists: the roll-over in folder B
// fails. Every document left, B's and C's, is counted failed, and each folder
// has a row that says why.
TEST_F(SizeRollOver, PartThatCannotBeCreatedCountsEveryDocumentLeftFailed) {
  ASSERT_NO_FATAL_FAILURE(BuildDatabase(Session(), kSource, Path("mail.nsf")));
  QString error;
  ASSERT_TRUE(source_.OpenDatabase(Path("mail.nsf"), error)) << error.toStdString();
  request_.folders = EveryFolderTicked(source_);
  options_.sizeLimit = 1;  // every document opens a part
  options_.copyPerFolder = true;  // the walk that checks the size before each document
  frontEnd_.onText = [&](const QString& folder) {
    if (folder == QStringLiteral("Folders\\B")) QFile::remove(Access::SamplePath(*run_));
  };

  Access::Walk(*run_);
  Access::FinishCurrentRow(*run_);  // as at the end of the run

  ASSERT_EQ(frontEnd_.Messages().size(), 1) << "no second attempt";
  // The message names the part that could not be made, and why.
  EXPECT_TRUE(frontEnd_.Messages()[0].startsWith(QStringLiteral("Cannot create \"")));
  EXPECT_TRUE(frontEnd_.Messages()[0].endsWith(QStringLiteral("\": ") + NotesErrorText(LNERR_FILE_NOT_FOUND)))
      << "the sample is gone";
  const QString notMade = QStringLiteral("Target not created: ") + frontEnd_.Messages()[0];
  const std::vector<ExpectedRow> expected = {
      {"mail.nsf", "Folders\\A", {2, 0, 0, 0}, QStringLiteral("Completed")},
      {"mail1.nsf", "Folders\\A", {2, 1, 0, 0}, QStringLiteral("Completed")},
      {"mail2.nsf", "Folders\\A", {1, 1, 0, 0}, QStringLiteral("Completed")},
      {"mail2.nsf", "Folders\\B", {3, 0, 0, 3}, notMade},
      {"mail3.nsf", "Folders\\C", {1, 0, 0, 1}, notMade},
  };
  ExpectRows(expected);
  const SplitRunOutcome& outcome = Access::Result(*run_).outcome;
  EXPECT_EQ(outcome.failedItems, 4) << "B's three and C's one";
  EXPECT_EQ(outcome.targetsNotMade, 1) << "one part, however many folders it would have held";
  EXPECT_EQ(Access::TargetPath(*run_), Path("out/mail3.nsf"))
      << "names the file that could not be made";
  EXPECT_FALSE(QFileInfo::exists(Path("out/mail3.nsf")));
  EXPECT_EQ(frontEnd_.Positions(), (QList<int>{16, 33, 50, 83, 100})) << "each document a step, C's too";

  // What the parts hold: a1 and a2, one each; B's folder made in mail2 stays empty.
  for (const auto& [part, documents] : {std::pair{"mail.nsf", 0}, {"mail1.nsf", 1}, {"mail2.nsf", 1}}) {
    CVelmoraNSFFileManager target(&Session());
    ASSERT_TRUE(target.OpenDatabase(Path("out/") + part, error)) << part << ": " << error.toStdString();
    LNINT64 count = -1;
    target.m_database.GetDocumentCount(&count);
    EXPECT_EQ(count, documents) << part;
    target.CloseDatabase();
  }
}

// The same by default, each document in the part its plan gives it: with a
// limit that leaves less room than a document needs, each has a part of its own.
// The sample goes once B's row starts: b1's part was made, b2's cannot be;
// the parts after it are not tried, and every row left says why.
TEST_F(SizeRollOver, PlannedPartThatCannotBeCreatedCountsEveryDocumentLeftFailed) {
  ASSERT_NO_FATAL_FAILURE(BuildDatabase(Session(), kSource, Path("mail.nsf")));
  QString error;
  ASSERT_TRUE(source_.OpenDatabase(Path("mail.nsf"), error)) << error.toStdString();
  request_.folders = EveryFolderTicked(source_);
  // Room for what every part holds, not for a document of 5000 bytes.
  options_.sizeLimit = QFileInfo(Path("sample.nsf")).size() + 4000;
  frontEnd_.onText = [&](const QString& folder) {
    if (folder == QStringLiteral("Folders\\B")) QFile::remove(Access::SamplePath(*run_));
  };

  const SplitResult result = run_->Run();

  ASSERT_EQ(frontEnd_.Messages().size(), 1) << "no second attempt";
  const QString notMade = QStringLiteral("Target not created: ") + frontEnd_.Messages()[0];
  const QString alone = QString(kStatusOversized);
  const std::vector<ExpectedRow> expected = {
      {"mail.nsf", "Folders\\A", {1, 1, 0, 0}, alone},
      {"mail1.nsf", "Folders\\A", {1, 1, 0, 0}, alone},
      {"mail2.nsf", "Folders\\B", {1, 1, 0, 0}, alone},
      {"mail3.nsf", "Folders\\B", {1, 0, 0, 1}, notMade},
      {"mail3.nsf", "Folders\\B", {1, 0, 0, 1}, notMade},
      {"mail3.nsf", "Folders\\C", {1, 0, 0, 1}, notMade},
  };
  ExpectRows(expected);
  EXPECT_EQ(result.outcome.failedItems, 3) << "b2, b3 and c1";
  EXPECT_EQ(result.outcome.targetsNotMade, 1) << "the part that failed, not those after it";
  EXPECT_EQ(result.outcome.notInAnyTarget, 3);
  EXPECT_FALSE(QFileInfo::exists(Path("out/mail3.nsf")));
}

// While a message box waits for the user, the run holds nothing of the source:
// another program writes the mail file and is not kept waiting. The plan refuses
// the limit or the first file cannot be made (the plan's snapshot was open), and a
// size part cannot be made mid-run (a document's read was open), by the plan's
// parts or by a copy per folder.
TEST_F(SizeRollOver, MessageBoxesWaitWithTheSourceFree) {
  ASSERT_NO_FATAL_FAILURE(BuildDatabase(Session(), kSource, Path("mail.nsf")));
  QString error;
  ASSERT_TRUE(source_.OpenDatabase(Path("mail.nsf"), error)) << error.toStdString();
  request_.folders = EveryFolderTicked(source_);
  const auto writeTheSource = [&](const QString&) {
    CVelmoraNSFFileManager other(&Session());
    QString openError;
    ASSERT_TRUE(other.OpenDatabase(Path("mail.nsf"), openError)) << openError.toStdString();
    EXPECT_EQ(other.m_database.AddAclEntry({"CN=Another Program", 3}), LNNOERROR)
        << "the source was held while the box was open";
    other.CloseDatabase();
  };
  frontEnd_.onMessage = writeTheSource;

  const struct {
    const char* name;
    std::function<void()> arrange;
  } cases[] = {
      {"the first file", [&] { options_.targetFolder = Path("sample.nsf") + "/out"; }},
      // A limit the plan takes: the box is the first file's.
      {"the first file, the plan made",
       [&] { options_.sizeLimit = QFileInfo(Path("sample.nsf")).size() + 4000; }},
      {"a part mid-run",
       [&] {
         options_.targetFolder = Path("out");
         options_.sizeLimit = QFileInfo(Path("sample.nsf")).size() + 4000;
         frontEnd_.onText = [&](const QString& folder) {
           if (folder == QStringLiteral("Folders\\B")) QFile::remove(Access::SamplePath(*run_));
         };
       }},
      // Parts cut by the file's real size as each copy is made: the same box, the same freedom.
      {"a part mid-run, a copy per folder",
       [&] {
         options_.copyPerFolder = true;
         ASSERT_NO_FATAL_FAILURE(BuildDatabase(Session(), kSample, Path("sample.nsf")));
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.arrange();
    const int before = frontEnd_.Messages().size();
    SplitFrontEnd frontEnd;
    frontEnd.statusGrid = &grid_;
    frontEnd.messages = &frontEnd_;
    frontEnd.progress = &frontEnd_;
    frontEnd.statusText = &frontEnd_;
    run_ = std::make_unique<CDlgSplitThread>(request_, source_, frontEnd, state_);
    run_->Run();
    EXPECT_EQ(frontEnd_.Messages().size(), before + 1);
  }
}

}  // namespace

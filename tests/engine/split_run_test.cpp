// The split's thread machinery in-process: runs started as the command line
// starts them, stopped, paused and answered at chosen points, and walks over
// trees that hold items the engine must skip or cannot read.
#include "manager/engine/split_options.h"
#include "manager/notes/memory_folder_tree.h"
#include "manager/notes/nsf_file_manager.h"
#include "tests/engine/split_harness.h"
#include "tests/engine/write_failure.h"
#include "tests/support/build_database.h"
#include "tests/support/notes_fixture.h"
#include "tools/nsfinspect.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <gmock/gmock.h>

#include <functional>
#include <map>
#include <memory>

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

namespace {

// The engine's threads post events: the tests need an application object.
class QtApplicationEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    static int argc = 1;
    static char name[] = "engine_split_test";
    static char* argv[] = {name, nullptr};
    app_ = std::make_unique<QCoreApplication>(argc, argv);
  }
  void TearDown() override { app_.reset(); }

 private:
  std::unique_ptr<QCoreApplication> app_;
};
[[maybe_unused]] ::testing::Environment* const kQtApplication =
    ::testing::AddGlobalTestEnvironment(new QtApplicationEnvironment);

// Three folders of 3, 4 and 2 documents, a view without columns and ($All).
const QByteArray kMail = R"json({
  "title": "Mail",
  "views": [
    {"name": "F1", "folder": true}, {"name": "F2", "folder": true}, {"name": "F3", "folder": true},
    {"name": "Bare", "columns": 0},
    {"name": "($All)", "designRefresh": true} ],
  "documents": [
    {"id": "a1", "folders": ["F1"]}, {"id": "a2", "folders": ["F1"]}, {"id": "a3", "folders": ["F1"]},
    {"id": "b1", "folders": ["F2"]}, {"id": "b2", "folders": ["F2"]}, {"id": "b3", "folders": ["F2"]},
    {"id": "b4", "folders": ["F2"]},
    {"id": "c1", "folders": ["F3"]}, {"id": "c2", "folders": ["F3"]} ] })json";

const QString kStopped = QStringLiteral("Process stoped by user.");
const QString kCompleted = QStringLiteral("Completed");

class SplitRunTest : public NotesTest {
 protected:
  void SetUp() override {
    NotesTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(BuildDatabase(Session(), kMail, Path("mail.nsf")));
    QString error;
    ASSERT_TRUE(source_.OpenDatabase(Path("mail.nsf"), error)) << error.toStdString();
    root_ = tree_.InsertItem("Mail", 0, TREEITEM_NULL, TreeInsert::Last);
    tree_.SetItemData(root_, ITEMDATA_ROOT);
    options_.sourcePath = Path("mail.nsf");
    options_.sourceFileName = "mail.nsf";
    options_.targetFolder = Path("out");
    options_.operation = SPLIT_FOLDERS_SINGLE;
  }
  void TearDown() override {
    source_.CloseDatabase();
    NotesTest::TearDown();
  }

  TreeItem Add(const QString& text, bool checked, TreeItem parent = TREEITEM_NULL) {
    const TreeItem item = tree_.InsertItem(text, 0, parent == TREEITEM_NULL ? root_ : parent, TreeInsert::Last);
    tree_.SetCheck(item, checked);
    return item;
  }

  // Runs the split and checks how it ended: told once, after the run has
  // ended, with nothing reported afterwards.
  static void RunSplit(SplitHarness& run) {
    ASSERT_TRUE(run.Run()) << "the run did not end";
    EXPECT_EQ(run.notifications, 1);
    EXPECT_TRUE(run.runEndedAtNotify);
    EXPECT_EQ(run.logAtNotify, run.log.Entries()) << "the engine reported after its end";
  }
  void RunSplit() { RunSplit(run_); }

  QString Target(const QString& name) const { return Path("out/" + name); }
  QStringList TargetFiles() const {
    return QDir(Path("out")).entryList({"*.nsf"}, QDir::Files, QDir::Name);
  }
  // "id@folder,..." for every document of a target file, sorted.
  QStringList Contents(const QString& path) {
    NsfInspector inspector(Session());
    QString error;
    QStringList contents;
    EXPECT_TRUE(inspector.Open(path, &error)) << error.toStdString();
    inspector.ReadDocuments(
        QString(),
        [&](const NsfDocumentInfo& doc) {
          QStringList folders;
          for (const std::string& folder : doc.folders) folders.append(QString::fromStdString(folder));
          contents.append(QString::fromStdString(doc.fixtureId) + "@" + folders.join(','));
          return true;
        },
        &error);
    contents.sort();
    return contents;
  }
  QStringList Folders(const QString& path) {
    NsfInspector inspector(Session());
    NsfDatabaseInfo info;
    QString error;
    EXPECT_TRUE(inspector.Open(path, &error) && inspector.ReadInfo(&info, &error)) << error.toStdString();
    QStringList names;
    for (const NsfViewInfo& view : info.views) names.append(QString::fromStdString(view.design.name));
    return names;
  }
  StatusRowSeen Row(const QString& target, const QString& folder, int count, int processed, const QString& status) const {
    return {Target(target), folder, count, processed, 0, 0, status};
  }

  CVelmoraNSFFileManager source_{&Session()};
  CMemoryFolderTree tree_;
  TreeItem root_ = TREEITEM_NULL;
  ST_SPLIT_OPTIONS options_;
  SplitHarness run_{source_, tree_, options_};
};

// The stop question asked at a chosen point of a run over F1, F2 and F3.
struct StopCase {
  const char* name;
  SplitOperation operation;
  int atDocumentOfF2;        // asked when F2's n-th document is counted; 0: after F1's progress step
  bool question;             // false: stop at once, as Ctrl+C does
  std::int32_t answer;       // RUN_STATE_STOP (Yes) or RUN_STATE_RUNNING (No)
  std::vector<std::pair<const char*, int>> processed;  // rows: folder, processed count
  QList<int> positions;
  QStringList contents;      // of the target (of each target for multiple files)
};

// Each case runs as the default run (each document once, by its plan) and
// with one copy per folder; the progress steps once per document in both.
TEST_F(SplitRunTest, StopQuestion) {
  const QStringList f1 = {"a1@F1", "a2@F1", "a3@F1"};
  const StopCase cases[] = {
      {"Yes during a folder",
       SPLIT_FOLDERS_SINGLE,
       2,
       true,
       RUN_STATE_STOP,
       {{"F1", 3}, {"F2", 2}},
       {11, 22, 33, 44, 55, 100},
       f1 + QStringList{"b1@F2", "b2@F2"}},
      {"stop without question during a folder",
       SPLIT_FOLDERS_SINGLE,
       2,
       false,
       RUN_STATE_STOP,
       {{"F1", 3}, {"F2", 2}},
       {11, 22, 33, 44, 55, 100},
       f1 + QStringList{"b1@F2", "b2@F2"}},
      {"Yes between folders",
       SPLIT_FOLDERS_SINGLE,
       0,
       true,
       RUN_STATE_STOP,
       {{"F1", 3}},
       {11, 22, 33, 100},
       f1},
      {"Yes between folders, one file per folder",
       SPLIT_FOLDERS_MULTIPLE,
       0,
       true,
       RUN_STATE_STOP,
       {{"F1", 3}},
       {11, 22, 33, 100},
       f1},
      {"No",
       SPLIT_FOLDERS_SINGLE,
       2,
       true,
       RUN_STATE_RUNNING,
       {{"F1", 3}, {"F2", 4}, {"F3", 2}},
       {11, 22, 33, 44, 55, 66, 77, 88, 100, 100},
       f1 + QStringList{"b1@F2", "b2@F2", "b3@F2", "b4@F2", "c1@F3", "c2@F3"}},
  };
  Add("F1", true);
  Add("F2", true);
  Add("F3", true);
  const std::map<QString, int> counts = {{"F1", 3}, {"F2", 4}, {"F3", 2}};

  for (const bool perFolder : {true, false})
  for (const StopCase& c : cases) {
    SCOPED_TRACE(c.name);
    SCOPED_TRACE(perFolder ? "copy per folder" : "each document once");
    QDir(Path("out")).removeRecursively();
    options_.operation = c.operation;
    options_.copyPerFolder = perFolder;
    SplitHarness run(source_, tree_, options_);
    bool asked = false;
    QList<StatusRowSeen> rowsAtAnswer;
    auto ask = [&] {
      if (asked) return;
      asked = true;
      if (!c.question) {
        run.SetState(RUN_STATE_STOP);
        return;
      }
      run.SetState(RUN_STATE_PAUSED);
      run.AnswerLater(c.answer, [&] { rowsAtAnswer = run.grid.Rows(); });
    };
    if (c.atDocumentOfF2 > 0) {
      run.grid.onSet = [&](StatusRow row, int cell, const QVariant& value) {
        if (cell == STATUS_COL_PROCESSED && value.toInt() == c.atDocumentOfF2 &&
            run.grid.GetCellValue(row, STATUS_COL_FOLDER_NAME).toString() == "F2")
          ask();
      };
    } else {
      run.frontEnd.onPos = [&](int position) {
        if (position == 33) ask();
      };
    }
    RunSplit(run);

    const bool multiple = c.operation == SPLIT_FOLDERS_MULTIPLE;
    QList<StatusRowSeen> expected;
    for (std::size_t i = 0; i < c.processed.size(); ++i) {
      const QString folder = QString::fromLatin1(c.processed[i].first);
      const bool last = i + 1 == c.processed.size();
      const QString status = last && c.answer == RUN_STATE_STOP ? kStopped : kCompleted;
      expected.push_back(Row(multiple ? folder + "_mail.nsf" : "mail.nsf", folder, counts.at(folder),
                             c.processed[i].second, status));
    }
    EXPECT_THAT(run.grid.Rows(), ElementsAreArray(expected));
    EXPECT_EQ(run.frontEnd.Positions(), c.positions);
    QStringList contents;
    for (const QString& file : TargetFiles()) contents += Contents(Target(file));
    contents.sort();
    EXPECT_EQ(contents, c.contents);
    EXPECT_EQ(TargetFiles().size(), multiple ? static_cast<qsizetype>(c.processed.size()) : 1);
    EXPECT_EQ(run.State(), c.answer);
    if (c.question) {
      // While the question was open the run went no further.
      ASSERT_EQ(rowsAtAnswer.size(), c.atDocumentOfF2 > 0 ? 2u : 1u);
      EXPECT_EQ(rowsAtAnswer.back().processed, c.atDocumentOfF2 > 0 ? c.atDocumentOfF2 : 3);
      EXPECT_EQ(rowsAtAnswer.back().status, "Running");
    }
  }
}

TEST_F(SplitRunTest, RunEndingWhileTheQuestionIsOpenWaitsForTheAnswer) {
  options_.copyPerFolder = true;
  Add("F1", true);
  Add("F2", true);
  Add("F3", true);
  // The question comes with the last document of the last folder: the worker
  // has no check point left, so the end of the run meets the open question.
  run_.grid.onSet = [&](StatusRow row, int cell, const QVariant& value) {
    if (cell == STATUS_COL_PROCESSED && value.toInt() == 2 &&
        run_.grid.GetCellValue(row, STATUS_COL_FOLDER_NAME).toString() == "F3")
      run_.SetState(RUN_STATE_PAUSED);
  };
  QString lastStatusAtAnswer;
  QList<int> positionsAtAnswer;
  run_.whileFinishing = [&] {
    lastStatusAtAnswer = run_.grid.Rows().back().status;
    positionsAtAnswer = run_.frontEnd.Positions();
    run_.SetState(RUN_STATE_STOP);  // Yes
  };
  RunSplit();

  EXPECT_EQ(lastStatusAtAnswer, "Running") << "the last row was finished before the answer";
  EXPECT_EQ(positionsAtAnswer, (QList<int>{11, 22, 33, 44, 55, 66, 77, 88, 100}));
  EXPECT_THAT(run_.grid.Rows(), ElementsAre(Row("mail.nsf", "F1", 3, 3, kCompleted),
                                            Row("mail.nsf", "F2", 4, 4, kCompleted),
                                            Row("mail.nsf", "F3", 2, 2, kStopped)));
  EXPECT_EQ(run_.frontEnd.Positions(), (QList<int>{11, 22, 33, 44, 55, 66, 77, 88, 100, 100}));
}

TEST_F(SplitRunTest, NothingCheckedGivesAnEmptyTargetAndOnlyTheFinalProgress) {
  const TreeItem folders = Add("Folders", false);
  tree_.SetItemData(folders, ITEMDATA_PATHNODE);
  Add("F1", false, folders);
  Add("F2", false);
  RunSplit();

  EXPECT_THAT(run_.grid.Rows(), IsEmpty());
  EXPECT_EQ(run_.frontEnd.Positions(), QList<int>{100});
  EXPECT_EQ(run_.log.Entries(), QStringList{"pos:100"});
  EXPECT_EQ(TargetFiles(), QStringList{"mail.nsf"});
  EXPECT_THAT(Contents(Target("mail.nsf")), IsEmpty());
}

TEST_F(SplitRunTest, CheckedItemBelowAnUncheckedParentIsSplitTheRootNever) {
  // The walk of one copy per folder: its progress steps and reads per folder.
  options_.copyPerFolder = true;
  tree_.SetCheck(root_, true);
  Add("F1", false);
  const TreeItem folders = Add("Folders", false);
  tree_.SetItemData(folders, ITEMDATA_PATHNODE);
  Add("F2", true, folders);

  const struct {
    SplitOperation operation;
    const char* target;
  } cases[] = {{SPLIT_FOLDERS_SINGLE, "mail.nsf"}, {SPLIT_FOLDERS_MULTIPLE, "F2_mail.nsf"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.operation));
    QDir(Path("out")).removeRecursively();
    options_.operation = c.operation;
    SplitHarness run(source_, tree_, options_);
    RunSplit(run);
    EXPECT_THAT(run.grid.Rows(), ElementsAre(Row(c.target, "Folders\\F2", 4, 4, kCompleted)));
    EXPECT_EQ(run.log.Entries(), (QStringList{"text:Folders\\F2", "status:Folders\\F2=Running", "pos:25", "pos:50",
                                              "pos:75", "pos:100", "status:Folders\\F2=Completed", "pos:100"}));
    EXPECT_EQ(TargetFiles(), QStringList{c.target});
    EXPECT_EQ(Contents(Target(c.target)), (QStringList{"b1@F2", "b2@F2", "b3@F2", "b4@F2"}));
  }
}

TEST_F(SplitRunTest, AllAndEmptyItemsAreSkipped) {
  options_.copyPerFolder = true;
  Add("F1", true);
  Add("($All)", true);
  Add("", true);
  RunSplit();

  // Neither gets a row, a status text or a file: the plan leaves them out.
  EXPECT_THAT(run_.grid.Rows(), ElementsAre(Row("mail.nsf", "F1", 3, 3, kCompleted)));
  EXPECT_EQ(run_.log.Entries(), (QStringList{"text:F1", "status:F1=Running", "pos:33", "pos:66", "pos:100",
                                             "status:F1=Completed", "pos:100"}));
  EXPECT_EQ(Contents(Target("mail.nsf")), (QStringList{"a1@F1", "a2@F1", "a3@F1"}));
}

TEST_F(SplitRunTest, FoldersMissingInTheSourceOrWithoutColumnsCopyNothing) {
  options_.copyPerFolder = true;
  Add("Ghost", true);
  Add("Bare", true);
  Add("F3", true);
  RunSplit();

  // Neither has a document to count; each row is finished before the next one starts. Bare
  // lists documents that its missing columns leave behind: its row says so.
  EXPECT_THAT(run_.grid.Rows(),
              ElementsAre(Row("mail.nsf", "Ghost", 0, 0, kCompleted),
                          Row("mail.nsf", "Bare", 0, 0, "Not copied: its design has no columns"),
                          Row("mail.nsf", "F3", 2, 2, kCompleted)));
  EXPECT_EQ(
      run_.log.Entries(),
      (QStringList{"text:Ghost", "status:Ghost=Running", "status:Ghost=Completed", "text:Bare",
                   "status:Bare=Running", "status:Bare=Not copied: its design has no columns",
                   "text:F3", "status:F3=Running", "pos:50", "pos:100", "status:F3=Completed", "pos:100"}));
  EXPECT_EQ(Contents(Target("mail.nsf")), (QStringList{"c1@F3", "c2@F3"}));
  const QStringList folders = Folders(Target("mail.nsf"));
  EXPECT_TRUE(folders.contains("Ghost") && folders.contains("Bare")) << folders.join(", ").toStdString();
}

// A document the source cannot give, or the target cannot take, is failed:
// never filtered, never copied. The source is damaged, or the target's disk
// refuses one write, while F2 is copied.
TEST_F(SplitRunTest, DocumentsNotReadOrNotWrittenCountAsFailed) {
  options_.copyPerFolder = true;
  WriteFailure writes;
  const QString source = Path("mail.nsf");
  const auto overwrite = [&] {
    QFile file(source);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));  // in place, as another program writes it
    file.write(QByteArray(static_cast<int>(file.size()), '\x5A'));
  };
  const auto truncate = [&] { ASSERT_TRUE(QFile::resize(source, 0)); };
  const QString target = Target("mail.nsf");
  const auto refuseAWrite = [&] { ASSERT_TRUE(writes.FailNextWrite(target)); };
  // Once the source is damaged, the documents of F2 and F3 fail: their rows say why.
  const QString damaged = QStringLiteral("Not copied: Database is damaged");
  const QString cut = QStringLiteral("Not copied: Error reading or writing the database file");
  const StatusRowSeen f2Overwritten{target, "F2", 4, 0, 0, 4, damaged};
  const StatusRowSeen f3Overwritten{target, "F3", 2, 0, 0, 2, damaged};
  const StatusRowSeen f2Truncated{target, "F2", 4, 0, 0, 4, cut};
  const StatusRowSeen f3Truncated{target, "F3", 2, 0, 0, 2, cut};
  const QStringList onlyF1{"a1@F1", "a2@F1", "a3@F1"};
  const struct {
    const char* name;
    int column;  // the cell of F2 whose write brings the damage
    int value;   // ... and its value
    std::function<void()> damage;
    StatusRowSeen f2;
    StatusRowSeen f3;
    QStringList contents;
  } cases[] = {
      {"source overwritten", STATUS_COL_ITEM_COUNT, 4, overwrite, f2Overwritten, f3Overwritten, onlyF1},
      {"source truncated", STATUS_COL_ITEM_COUNT, 4, truncate, f2Truncated, f3Truncated, onlyF1},
      // Copies are written in batches: the refused write takes F2's batch
      // (its folder included) with it, and the batch is copied again copy by
      // copy, so nothing is lost and nothing counts as failed.
      {"a write of F2's batch refused once",
       STATUS_COL_PROCESSED,
       1,
       refuseAWrite,
       {target, "F2", 4, 4, 0, 0, kCompleted},
       Row("mail.nsf", "F3", 2, 2, kCompleted),
       onlyF1 + QStringList{"b1@F2", "b2@F2", "b3@F2", "b4@F2", "c1@F3", "c2@F3"}},
  };
  Add("F1", true);
  Add("F2", true);
  Add("F3", true);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    source_.CloseDatabase();
    QFile::remove(source);
    QDir(Path("out")).removeRecursively();
    ASSERT_NO_FATAL_FAILURE(BuildDatabase(Session(), kMail, source));
    QString error;
    ASSERT_TRUE(source_.OpenDatabase(source, error)) << error.toStdString();

    SplitHarness run(source_, tree_, options_);
    run.grid.onSet = [&](StatusRow row, int cell, const QVariant& value) {
      if (cell == c.column && value.toInt() == c.value &&
          run.grid.GetCellValue(row, STATUS_COL_FOLDER_NAME).toString() == "F2")
        c.damage();
    };
    RunSplit(run);

    EXPECT_THAT(run.grid.Rows(), ElementsAre(Row("mail.nsf", "F1", 3, 3, kCompleted), c.f2, c.f3));
    EXPECT_EQ(run.outcome.failedItems, c.f2.failed + c.f3.failed);
    EXPECT_EQ(Contents(Target("mail.nsf")), c.contents);
  }
  EXPECT_EQ(writes.Refused(), 1);
}

TEST_F(SplitRunTest, MissingSampleIsShownAndNothingIsCreated) {
  Add("F1", true);
  for (const SplitOperation operation : {SPLIT_FOLDERS_SINGLE, SPLIT_FOLDERS_MULTIPLE}) {
    SCOPED_TRACE(static_cast<int>(operation));
    options_.operation = operation;
    SplitHarness run(source_, tree_, options_);
    run.samplePath = Path("gone/VelmoraSample.nsf");
    RunSplit(run);
    EXPECT_EQ(run.frontEnd.Messages(), QStringList{"Sample File dosen't exist please reinstall the software."});
    EXPECT_THAT(run.grid.Rows(), IsEmpty());
    EXPECT_EQ(run.frontEnd.Positions(), QList<int>{100});
    EXPECT_FALSE(QDir(Path("out")).exists());
  }
}

}  // namespace

// The plan of a split: each document stored once per run (once per folder's
// file for one file per folder), filed in every ticked folder that lists it,
// parts of a size split within the limit by their estimate; and the run that
// follows it, making the files it names.
#include "manager/engine/plan_text.h"
#include "manager/engine/split_plan.h"
#include "manager/engine/split_run.h"
#include "manager/engine/status_grid_model.h"
#include "manager/engine/status_rows.h"
#include "manager/notes/notes_text.h"
#include "manager/notes/nsf_file_manager.h"
#include "tests/support/build_database.h"
#include "tests/support/notes_fixture.h"
#include "tests/support/qstring_print.h"
#include "tests/support/recording_front_end.h"
#include "tests/support/status_grid_rows.h"
#include "tests/support/target_contents.h"
#include "tests/support/ticked_tree.h"

#include <QDir>
#include <QFileInfo>
#include <gmock/gmock.h>

#include <limits>
#include <map>

namespace {

using testing::ElementsAre;

// d1 lies in Inbox, Work and Reports; d2 in Inbox and Reports; d3 in Work; d4 in no folder.
const QByteArray kMail = R"json({
  "title": "Mail of Anna Berg",
  "views": [ {"name": "Inbox", "folder": true}, {"name": "Work", "folder": true},
             {"name": "Reports", "folder": true} ],
  "documents": [
    {"id": "d1", "created": "2015-05-01T10:00:00", "bodyBytes": 40000, "folders": ["Inbox", "Work", "Reports"]},
    {"id": "d2", "created": "2016-05-01T10:00:00", "bodyBytes": 40000, "folders": ["Inbox", "Reports"]},
    {"id": "d3", "created": "2019-05-01T10:00:00", "bodyBytes": 300000, "folders": ["Work"]},
    {"id": "d4", "created": "2019-06-01T10:00:00", "bodyBytes": 100} ] })json";

class SplitPlanTest : public NotesTest {
 protected:
  void SetUp() override {
    NotesTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(BuildDatabase(Session(), kMail, Path("mail.nsf")));
    QString error;
    ASSERT_TRUE(source_.OpenDatabase(Path("mail.nsf"), error)) << error.toStdString();
    request_.folders = EveryFolderTicked(source_);
    request_.options.sourceFileName = QStringLiteral("mail.nsf");
    // The fixture id of each document, by its note id.
    std::vector<NOTEID> ids;
    source_.m_database.GetNoteIDs(&ids);
    for (const NOTEID id : ids) {
      LNDocument document;
      source_.m_database.GetDocument(id, &document);
      document.Open(0);
      names_[id] = LNStringToText(document.GetItemText("FixtureId"));
      document.Close();
    }
  }
  void TearDown() override {
    source_.CloseDatabase();
    NotesTest::TearDown();
  }

  SplitPlan Plan(SplitOperation operation) {
    request_.options.operation = operation;
    SplitPlan plan;
    QString error;
    EXPECT_TRUE(PlanSplit(request_, source_, estimate_, &plan, error)) << error.toStdString();
    return plan;
  }
  QStringList Names(const std::vector<NOTEID>& ids) const {
    QStringList names;
    for (const NOTEID id : ids) names.append(names_.at(id));
    return names;
  }
  // "folder:d1,d2 (items/filtered)" for each row of `file`.
  QStringList Rows(const PlannedFile& file) const {
    QStringList rows;
    for (const PlannedRow& row : file.rows)
      rows.append(QStringLiteral("%1:%2 (%3/%4)")
                      .arg(row.notesName, Names(row.documents).join(u','))
                      .arg(row.itemCount)
                      .arg(row.filtered));
    return rows;
  }

  CVelmoraNSFFileManager source_{&context_.m_session};
  SplitRequest request_;
  PlanEstimate estimate_;
  std::map<NOTEID, QString> names_;
};

// What the plan reads instead of the documents: their creation times and stored bytes.
TEST_F(SplitPlanTest, SummariesMatchWhatAnOpenedDocumentTells) {
  std::vector<LNNoteSummary> summaries;
  ASSERT_EQ(source_.m_database.GetNoteSummaries(&summaries), LNNOERROR);
  ASSERT_EQ(summaries.size(), names_.size());
  for (const LNNoteSummary& summary : summaries) {
    SCOPED_TRACE(names_.at(summary.id).toStdString());
    LNDocument document;
    ASSERT_EQ(source_.m_database.GetDocument(summary.id, &document), LNNOERROR);
    LNDatetime created;
    ASSERT_EQ(document.GetCreated(&created), LNNOERROR);
    EXPECT_TRUE(created == summary.created);
    ASSERT_EQ(document.Open(0), LNNOERROR);
    EXPECT_EQ(summary.storedBytes, document.GetSize());
    EXPECT_GT(summary.storedBytes, names_.at(summary.id) == "d3" ? 300000 : 100);
    document.Close();
  }
}

TEST_F(SplitPlanTest, OneFileStoresEachDocumentOnceAndFilesItInEveryFolder) {
  const SplitPlan plan = Plan(SPLIT_FOLDERS_SINGLE);
  ASSERT_EQ(plan.files.size(), 1u);
  const PlannedFile& file = plan.files[0];
  EXPECT_EQ(file.fileName, QStringLiteral("mail.nsf"));
  EXPECT_EQ(file.title, QStringLiteral("Mail of Anna Berg"));
  EXPECT_EQ(Names(file.documents), (QStringList{"d1", "d2", "d3"})) << "d4 is in no ticked folder";
  EXPECT_THAT(Rows(file), ElementsAre("Inbox:d1,d2 (2/0)", "Reports:d1,d2 (2/0)", "Work:d1,d3 (2/0)"));
  EXPECT_EQ(plan.documents, 3);
  EXPECT_EQ(plan.filings, 6);
}

TEST_F(SplitPlanTest, OneFilePerFolderHoldsEachOfItsDocumentsOnce) {
  const SplitPlan plan = Plan(SPLIT_FOLDERS_MULTIPLE);
  QStringList files;
  for (const PlannedFile& file : plan.files) {
    files.append(file.fileName + u'=' + Names(file.documents).join(u','));
    ASSERT_EQ(file.rows.size(), 1u);
    EXPECT_EQ(file.rows[0].documents, file.documents);
  }
  EXPECT_THAT(files, ElementsAre("Inbox_mail.nsf=d1,d2", "Reports_mail.nsf=d1,d2", "Work_mail.nsf=d1,d3"));
  EXPECT_EQ(plan.files[0].title, QStringLiteral("Mail of Anna Berg (Inbox)"));
}

TEST_F(SplitPlanTest, RangesLeaveOutWhatTheyDoNotHoldAndCountItFiltered) {
  request_.options.yearRanges = {{2015, 2016}};
  const SplitPlan plan = Plan(SPLIT_BY_YEAR);
  ASSERT_EQ(plan.files.size(), 1u);
  EXPECT_EQ(Names(plan.files[0].documents), (QStringList{"d1", "d2"}));
  EXPECT_THAT(Rows(plan.files[0]), ElementsAre("Inbox:d1,d2 (2/0)", "Reports:d1,d2 (2/0)", "Work:d1 (2/1)"));
  EXPECT_EQ(plan.files[0].title, QStringLiteral("Mail of Anna Berg 2015-2016"));
}

// d1 and d2 fit one part; d3 is larger than the limit alone and gets a part of
// its own; d1's filing in Work goes to the part that stores it.
TEST_F(SplitPlanTest, SizePartsStayWithinTheLimitAndFileIntoThePartThatStores) {
  estimate_.emptyFile = 10000;
  request_.options.sizeLimit = 200000;
  const SplitPlan plan = Plan(SPLIT_BY_SIZE);
  ASSERT_EQ(plan.files.size(), 2u);
  EXPECT_EQ(Names(plan.files[0].documents), (QStringList{"d1", "d2"}));
  EXPECT_THAT(Rows(plan.files[0]), ElementsAre("Inbox:d1,d2 (2/0)", "Reports:d1,d2 (2/0)", "Work:d1 (1/0)"));
  EXPECT_FALSE(plan.files[0].oversized);
  EXPECT_LE(plan.files[0].estimatedBytes, request_.options.sizeLimit);
  EXPECT_EQ(Names(plan.files[1].documents), QStringList{"d3"});
  EXPECT_THAT(Rows(plan.files[1]), ElementsAre("Work:d3 (1/0)"));
  EXPECT_TRUE(plan.files[1].oversized);
  EXPECT_EQ(plan.files[0].title, QStringLiteral("Mail of Anna Berg (part 1)"));
  EXPECT_EQ(plan.files[1].title, QStringLiteral("Mail of Anna Berg (part 2)"));
  EXPECT_EQ(plan.documents, 3);

  // The limit is the most a part may take: d2, which makes the first part reach it
  // exactly, stays; a byte less and it opens the next part.
  const std::int64_t reached = plan.files[0].estimatedBytes;
  const struct {
    std::int64_t limit;
    std::vector<QStringList> parts;
  } edges[] = {
      {reached, {{"d1", "d2"}, {"d3"}}},
      {reached - 1, {{"d1"}, {"d2"}, {"d3"}}},
  };
  for (const auto& edge : edges) {
    request_.options.sizeLimit = edge.limit;
    std::vector<QStringList> parts;
    for (const PlannedFile& part : Plan(SPLIT_BY_SIZE).files) parts.push_back(Names(part.documents));
    EXPECT_EQ(parts, edge.parts) << "limit " << edge.limit << ", reached " << reached;
  }
}

// A part reserves room for every folder a document it stores is filed in, not for one:
// with filings as large as documents, d1 (in three folders) and d2 (in two) no longer
// share a part, and each part's estimate covers all of its filings.
TEST_F(SplitPlanTest, SizePartsReserveEveryFilingOfTheirDocuments) {
  estimate_.emptyFile = 10000;
  estimate_.perFiling = 30000;
  request_.options.sizeLimit = 200000;
  const SplitPlan plan = Plan(SPLIT_BY_SIZE);
  std::vector<QStringList> parts;
  for (const PlannedFile& part : plan.files) {
    parts.push_back(Names(part.documents));
    std::int64_t filings = 0;
    for (const PlannedRow& row : part.rows) filings += static_cast<std::int64_t>(row.documents.size());
    EXPECT_GE(part.estimatedBytes, estimate_.emptyFile + filings * estimate_.perFiling)
        << Names(part.documents).join(u',').toStdString();
  }
  EXPECT_EQ(parts, (std::vector<QStringList>{{"d1"}, {"d2"}, {"d3"}}));
}

// The run follows its plan: the files it names (a name taken gets the next
// number), each holding its documents once, filed in every ticked folder
// that lists them; --plan's list is the list of files made.
TEST_F(SplitPlanTest, TheRunMakesThePlannedFilesEachDocumentOnce) {
  const QString sample = QDir(QStringLiteral(VQ_BIN_DIR)).filePath(QStringLiteral("VelmoraSample.nsf"));
  const std::int64_t empty = QFileInfo(sample).size();
  const QStringList both = {"d1@Inbox,Reports,Work", "d2@Inbox,Reports"};
  const struct Case {
    const char* name;
    SplitOperation operation;
    SplitYearRangeList years;
    bool filePerRange;
    std::int64_t sizeLimit;
    std::vector<std::pair<QString, QStringList>> files;  // made, with their contents
    QStringList oversizedRows = {};  // "file:folder": the row that stores a document larger than the limit
    SplitDateRangeList dates = {};
    std::int64_t notInAnyTarget = 1;  // d4 lies in no folder
  } cases[] = {
      {"single", SPLIT_FOLDERS_SINGLE, {}, false, 0, {{"mail.nsf", both + QStringList{"d3@Work"}}}},
      {"multiple",
       SPLIT_FOLDERS_MULTIPLE,
       {},
       false,
       0,
       {{"Inbox_mail.nsf", {"d1@Inbox", "d2@Inbox"}},
        {"Reports_mail.nsf", {"d1@Reports", "d2@Reports"}},
        {"Work_mail.nsf", {"d1@Work", "d3@Work"}}}},
      {"years in one file",
       SPLIT_BY_YEAR,
       {{2015, 2016}, {2019, 2019}},
       false,
       0,
       {{"mail.nsf", both + QStringList{"d3@Work"}}}},
      {"a file per range",
       SPLIT_BY_YEAR,
       {{2015, 2016}, {2019, 2019}},
       true,
       0,
       {{"mail_2015-2016.nsf", both}, {"mail_2019.nsf", {"d3@Work"}}}},
      {"overlapping ranges: the first takes it",
       SPLIT_BY_YEAR,
       {{2015, 2019}, {2016, 2016}},
       true,
       0,
       {{"mail_2015-2019.nsf", both + QStringList{"d3@Work"}}, {"mail_2016.nsf", {}}}},
      // d3 alone passes the limit: a part of its own.
      {"size",
       SPLIT_BY_SIZE,
       {},
       false,
       empty + 150000,
       {{"mail.nsf", both}, {"mail1.nsf", {"d3@Work"}}},
       {"mail1.nsf:Work"}},
      // Each part holds one document, filed in every folder that lists it; only the row
      // that stores it says it is larger than the limit.
      {"every document larger than the limit",
       SPLIT_BY_SIZE,
       {},
       false,
       empty + 30000,
       {{"mail.nsf", {both[0]}}, {"mail1.nsf", {both[1]}}, {"mail2.nsf", {"d3@Work"}}},
       {"mail.nsf:Inbox", "mail1.nsf:Inbox", "mail2.nsf:Work"}},
      // Inbox and Reports hold nothing of the range: their rows stay, all filtered.
      {"a range that leaves whole folders out",
       SPLIT_BY_YEAR,
       {{2019, 2019}},
       false,
       0,
       {{"mail.nsf", {"d3@Work"}}},
       {},
       {},
       3},
      {"a file per range that leaves whole folders out",
       SPLIT_BY_YEAR,
       {{2019, 2019}},
       true,
       0,
       {{"mail_2019.nsf", {"d3@Work"}}},
       {},
       {},
       3},
      {"dates that leave whole folders out",
       SPLIT_BY_DATE,
       {},
       false,
       0,
       {{"mail.nsf", {"d3@Work"}}},
       {},
       {{COleDateTime(2019, 1, 1, 0, 0, 0), COleDateTime(2019, 12, 31, 0, 0, 0)}},
       3},
  };
  int round = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString out = Path(QStringLiteral("out%1").arg(++round));
    request_.options.targetFolder = out;
    request_.options.yearRanges = c.years;
    request_.options.dateRanges = c.dates;
    request_.options.filePerRange = c.filePerRange;
    request_.options.sizeLimit = c.sizeLimit;
    request_.samplePath = sample;
    estimate_ = PlanEstimateFor(sample);
    const SplitPlan plan = Plan(c.operation);
    const QStringList planned = PlannedPaths(plan, out);
    EXPECT_FALSE(QFileInfo::exists(out)) << "planning makes nothing";

    RecordingFrontEnd frontEnd;
    CStatusGridModel grid(StatusColumnTitles());
    const std::atomic<std::int32_t> state{RUN_STATE_RUNNING};
    const SplitResult result = RunSplit(request_, source_, {&frontEnd, &frontEnd, &grid, &frontEnd}, state);
    EXPECT_THAT(frontEnd.Messages(), testing::IsEmpty());
    EXPECT_EQ(result.outcome.failedItems, 0);
    EXPECT_EQ(result.outcome.notInAnyTarget, c.notInAnyTarget);

    QStringList made;
    for (std::size_t i = 0; i < c.files.size(); ++i) {
      const QString path = out + u'/' + c.files[i].first;
      made.append(path);
      EXPECT_EQ(TargetContents(Session(), path), c.files[i].second) << path.toStdString();
      ASSERT_LT(i, plan.files.size());
      EXPECT_EQ(plan.files[i].documents.size(), static_cast<std::size_t>(c.files[i].second.size()));
      if (c.operation == SPLIT_BY_SIZE && !plan.files[i].oversized) {
        EXPECT_LE(QFileInfo(path).size(), c.sizeLimit) << "a part within the limit";
      }
    }
    EXPECT_EQ(planned, made);
    EXPECT_EQ(QDir(out).entryList({"*.nsf"}, QDir::Files).size(), made.size());
    // Every row counts what its folder filed in its file; every ticked folder shows all
    // its items, filtered or not.
    std::map<QString, int> items;
    for (const StatusRowSeen& row : ReadGridStatusRows(grid)) {
      SCOPED_TRACE(row.folderName.toStdString());
      EXPECT_EQ(row.processed + row.filtered, row.itemCount);
      const QString folder = row.folderName.section(u'\\', -1);
      items[folder] += row.itemCount;
      const bool alone = c.oversizedRows.contains(QFileInfo(row.nsfName).fileName() + u':' + folder);
      EXPECT_EQ(row.status, alone ? QString(kStatusOversized) : QStringLiteral("Completed")) << row.nsfName.toStdString();
    }
    EXPECT_EQ(items, (std::map<QString, int>{{"Inbox", 2}, {"Reports", 2}, {"Work", 2}}));
  }
}

// Documents of a body and an attachment of half a page each (two rows, each
// taking a page): whether the plan foresaw every part or the writer's check
// before each document opened one, every part stays within the limit and every
// document is stored once.
TEST_F(SplitPlanTest, PartsOfBodiesAndAttachmentsStayWithinTheLimit) {
  QStringList documents;
  for (int i = 0; i < 60; ++i) {
    documents.append(QStringLiteral(R"({"id": "d%1", "bodyBytes": 1900, "folders": ["Inbox"],
        "attachments": [{"name": "a%1.txt", "bytes": 1900}]})")
                         .arg(i));
  }
  const QByteArray mail = R"json({"title": "Mail", "views": [ {"name": "Inbox", "folder": true} ],
    "documents": [)json" + documents.join(u',').toUtf8() + "]}";
  ASSERT_NO_FATAL_FAILURE(BuildDatabase(Session(), mail, Path("halves.nsf")));
  CVelmoraNSFFileManager source(&context_.m_session);
  QString error;
  ASSERT_TRUE(source.OpenDatabase(Path("halves.nsf"), error)) << error.toStdString();
  SplitRequest request;
  request.folders = EveryFolderTicked(source);
  request.samplePath = QDir(QStringLiteral(VQ_BIN_DIR)).filePath(QStringLiteral("VelmoraSample.nsf"));
  request.options.operation = SPLIT_BY_SIZE;
  request.options.sourceFileName = QStringLiteral("halves.nsf");
  request.options.targetFolder = Path("out");
  const PlanEstimate estimate = PlanEstimateFor(request.samplePath);
  const std::int64_t limit = estimate.emptyFile + 100 * 1024;
  request.options.sizeLimit = limit;
  SplitPlan plan;
  ASSERT_TRUE(PlanSplit(request, source, estimate, &plan, error)) << error.toStdString();

  RecordingFrontEnd frontEnd;
  CStatusGridModel grid(StatusColumnTitles());
  const std::atomic<std::int32_t> state{RUN_STATE_RUNNING};
  const SplitResult result = RunSplit(request, source, {&frontEnd, &frontEnd, &grid, &frontEnd}, state);
  EXPECT_EQ(result.outcome.failedItems, 0);
  EXPECT_THAT(frontEnd.Messages(), testing::IsEmpty());
  const QStringList parts = QDir(Path("out")).entryList({"*.nsf"}, QDir::Files, QDir::Name);
  EXPECT_GE(static_cast<std::size_t>(parts.size()), plan.files.size());
  int stored = 0;
  for (const QString& part : parts) {
    EXPECT_LE(QFileInfo(Path("out/" + part)).size(), limit) << part.toStdString();
    stored += static_cast<int>(TargetContents(Session(), Path("out/" + part)).size());
  }
  EXPECT_EQ(stored, 60) << "each document once";
  for (const StatusRowSeen& row : ReadGridStatusRows(grid)) EXPECT_EQ(row.processed, row.itemCount);
  source.CloseDatabase();
}

// Before each document the writer checks the part's real size against what the
// document's estimate leaves under the limit; the plan cannot know how a document's
// rows fill their pages. Here attachments just over half a page take a page each, so
// d1's part is larger than planned: beside it d2's stored bytes would still fit, its
// estimate does not, and the writer opens the next part itself.
TEST_F(SplitPlanTest, TheWriterOpensAPartThePlanDidNotForesee) {
  QStringList documents;
  for (const char* id : {"d1", "d2"}) {
    QStringList attachments;
    for (int i = 0; i < 10; ++i) attachments.append(QStringLiteral(R"({"name": "a%1.txt", "bytes": 2100})").arg(i));
    documents.append(QStringLiteral(R"({"id": "%1", "bodyBytes": 2100, "folders": ["Inbox"], "attachments": [%2]})")
                         .arg(QLatin1String(id), attachments.join(u',')));
  }
  const QByteArray mail = R"json({"title": "Mail", "views": [ {"name": "Inbox", "folder": true} ],
    "documents": [)json" + documents.join(u',').toUtf8() + "]}";
  ASSERT_NO_FATAL_FAILURE(BuildDatabase(Session(), mail, Path("pages.nsf")));
  CVelmoraNSFFileManager source(&context_.m_session);
  QString error;
  ASSERT_TRUE(source.OpenDatabase(Path("pages.nsf"), error)) << error.toStdString();
  std::vector<LNNoteSummary> summaries;
  ASSERT_EQ(source.m_database.GetNoteSummaries(&summaries), LNNOERROR);
  ASSERT_EQ(summaries.size(), 2u);
  SplitRequest request;
  request.folders = EveryFolderTicked(source);
  request.samplePath = QDir(QStringLiteral(VQ_BIN_DIR)).filePath(QStringLiteral("VelmoraSample.nsf"));
  request.options.operation = SPLIT_BY_SIZE;
  request.options.sourceFileName = QStringLiteral("pages.nsf");
  const PlanEstimate estimate = PlanEstimateFor(request.samplePath);
  const auto planned = [&](std::int64_t limit) {
    request.options.sizeLimit = limit;
    SplitPlan plan;
    EXPECT_TRUE(PlanSplit(request, source, estimate, &plan, error)) << error.toStdString();
    return plan;
  };
  const auto run = [&](const QString& out, std::int64_t limit) {
    request.options.targetFolder = out;
    request.options.sizeLimit = limit;
    RecordingFrontEnd frontEnd;
    CStatusGridModel grid(StatusColumnTitles());
    const std::atomic<std::int32_t> state{RUN_STATE_RUNNING};
    const SplitResult result = RunSplit(request, source, {&frontEnd, &frontEnd, &grid, &frontEnd}, state);
    EXPECT_EQ(result.outcome.failedItems, 0);
    EXPECT_THAT(frontEnd.Messages(), testing::IsEmpty());
  };
  // What every part holds before its first document, and a part holding d1 alone.
  const std::int64_t cost = estimate.Cost(summaries[1].storedBytes, 1);
  const std::int64_t base = planned(std::numeric_limits<std::int64_t>::max() / 2).files.at(0).estimatedBytes -
                            estimate.Cost(summaries[0].storedBytes, 1) - cost;
  run(Path("alone"), base + estimate.Cost(summaries[0].storedBytes, 1));
  const std::int64_t withD1 = QFileInfo(Path("alone/pages.nsf")).size();
  ASSERT_GT(withD1, 0);

  const std::int64_t limit = withD1 + summaries[1].storedBytes + estimate.perFiling + 1;
  ASSERT_GT(cost, summaries[1].storedBytes + estimate.perFiling) << "the estimate holds more than the stored bytes";
  ASSERT_EQ(planned(limit).files.size(), 1u) << "the plan expects both documents in one part";
  run(Path("out"), limit);
  const QStringList parts = QDir(Path("out")).entryList({"*.nsf"}, QDir::Files, QDir::Name);
  EXPECT_EQ(parts, (QStringList{"pages.nsf", "pages1.nsf"}));
  for (const QString& part : parts) {
    EXPECT_LE(QFileInfo(Path("out/" + part)).size(), limit) << part.toStdString();
    EXPECT_EQ(TargetContents(Session(), Path("out/" + part)).size(), 1) << part.toStdString();
  }
  source.CloseDatabase();
}

// Summaries that come out of order (a damaged source can list them so) are planned in id
// order, each once; the planner's table from id to summary stays inside itself.
TEST(PlanSummariesTest, SummariesOutOfOrderArePlannedInIdOrder) {
  std::vector<LNNoteSummary> summaries;
  for (const NOTEID id : {30, 6, 1000, 10, 14}) {  // dense enough for the table
    LNNoteSummary summary;
    summary.id = id;
    summary.storedBytes = 1000;
    summaries.push_back(summary);
  }
  SplitRequest request;
  request.options.operation = SPLIT_BY_SIZE;
  request.options.sizeLimit = std::int64_t{100} << 20;
  request.options.sourceFileName = QStringLiteral("mail.nsf");
  const SplitPlan plan = PlanSummaries(request, PlanEstimate(), std::move(summaries),
                                       QStringLiteral("Mail"), QStringLiteral("(All documents)"));
  ASSERT_EQ(plan.files.size(), 1u);
  EXPECT_THAT(plan.files[0].documents, ElementsAre(6, 10, 14, 30, 1000));
  EXPECT_EQ(plan.documents, 5);
}

}  // namespace

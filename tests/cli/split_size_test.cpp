// quendra-split --by size on databases built for it: the parts, where every
// document goes, and the rows of each folder.
#include "tests/cli/split_test_support.h"

#include <QFileInfo>

#include <map>

namespace {

QString PartName(int index) {
  return index == 0 ? QStringLiteral("mail.nsf") : QStringLiteral("mail%1.nsf").arg(index);
}

// The documents of `nsf` as "id@folder" (one entry per folder it is filed in).
QStringList DocsInFolders(const QString& nsf) {
  const ProgramRun run =
      RunProgram(QStringLiteral(QUENDRA_NSF), {QStringLiteral("docs"), nsf, QStringLiteral("--json")});
  EXPECT_EQ(run.exitCode, 0) << nsf.toStdString() << ": " << run.err.toStdString();
  QStringList docs;
  for (const QJsonValue& value : QJsonDocument::fromJson(run.out.toUtf8()).array()) {
    const QJsonObject doc = value.toObject();
    for (const QJsonValue& folder : doc.value(QStringLiteral("folders")).toArray())
      docs.append(doc.value(QStringLiteral("fixtureId")).toString() + u'@' + folder.toString());
  }
  docs.sort();
  return docs;
}

// Folders A, B and C with documents of mixed sizes, each filed in one folder.
QByteArray MixedSizes(QStringList& expected) {
  QJsonArray views;
  QJsonArray documents;
  const struct {
    const char* folder;
    int count;
  } folders[] = {{"A", 9}, {"B", 6}, {"C", 4}};
  int n = 0;
  for (const auto& f : folders) {
    views.append(QJsonObject{{QStringLiteral("name"), QLatin1String(f.folder)}, {QStringLiteral("folder"), true}});
    for (int i = 0; i < f.count; ++i, ++n) {
      const QString id = QStringLiteral("%1%2").arg(QLatin1String(f.folder)).arg(i);
      // 3 KB to 41 KB, in no order.
      const int bytes = 3000 + (n * 7919) % 38000;
      documents.append(QJsonObject{{QStringLiteral("id"), id},
                                   {QStringLiteral("bodyBytes"), bytes},
                                   {QStringLiteral("folders"), QJsonArray{QLatin1String(f.folder)}}});
      expected.append(id + u'@' + QLatin1String(f.folder));
    }
  }
  const QJsonObject description{{QStringLiteral("title"), QStringLiteral("Sizes")},
                                {QStringLiteral("views"), views},
                                {QStringLiteral("documents"), documents}};
  expected.sort();
  return QJsonDocument(description).toJson();
}

const QByteArray kFourAndTwo = R"json({
  "title": "Four and two",
  "views": [ {"name": "A", "folder": true}, {"name": "B", "folder": true} ],
  "documents": [
    {"id": "a1", "bodyBytes": 20000, "folders": ["A"]}, {"id": "a2", "bodyBytes": 20000, "folders": ["A"]},
    {"id": "a3", "bodyBytes": 20000, "folders": ["A"]}, {"id": "a4", "bodyBytes": 20000, "folders": ["A"]},
    {"id": "b1", "bodyBytes": 20000, "folders": ["B"]}, {"id": "b2", "bodyBytes": 20000, "folders": ["B"]} ] })json";

class SplitBySize : public SplitProgramTest {
 protected:
  // Splits mail.nsf into `target` with `limit` bytes, one copy per folder
  // with a part checked before each document; the rows of the run.
  QList<StatusRowSeen> Split(const QString& target, qint64 limit, const QStringList& folders = {}) {
    QStringList args{Path(QStringLiteral("mail.nsf")), Path(target), QStringLiteral("--by"), QStringLiteral("size"),
                     QStringLiteral("--copy-per-folder"),
                     QStringLiteral("--limit"), QString::number(limit) + u'B', QStringLiteral("--quiet"),
                     QStringLiteral("--json"), Path(target + QStringLiteral(".json"))};
    for (const QString& folder : folders) args << QStringLiteral("--folder") << folder;
    const ProgramRun run = RunSplitProgram(args);
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
    return ReadSplitRows(Path(target + QStringLiteral(".json")));
  }
  // A new target is a copy of the sample beside the program: no smaller limit is taken.
  static qint64 EmptyTargetSize() {
    return QFileInfo(QFileInfo(QStringLiteral(QUENDRA_SPLIT)).absolutePath() +
                     QStringLiteral("/VelmoraSample.nsf"))
        .size();
  }
  QString Part(const QString& target, int index) const { return Path(target) + u'/' + PartName(index); }
};

// Per folder: the first row counts every entry, each later row what the
// rows before it left, and the copies add up to the folder's documents.
void ExpectRowsAddUp(const QList<StatusRowSeen>& rows, const std::map<QString, int>& folderSizes) {
  std::map<QString, QList<StatusRowSeen>> byFolder;
  for (const StatusRowSeen& row : rows) {
    EXPECT_EQ(row.status, QStringLiteral("Completed")) << row.nsfName.toStdString();
    EXPECT_EQ(row.filtered, 0);
    EXPECT_EQ(row.failed, 0);
    byFolder[row.folderName].append(row);
  }
  ASSERT_EQ(byFolder.size(), folderSizes.size());
  for (const auto& [folder, size] : folderSizes) {
    SCOPED_TRACE(folder.toStdString());
    const QList<StatusRowSeen>& folderRows = byFolder[folder];
    ASSERT_FALSE(folderRows.isEmpty());
    EXPECT_EQ(folderRows.first().itemCount, size);
    int processed = 0;
    for (qsizetype i = 0; i < folderRows.size(); ++i) {
      if (i > 0) {
        const StatusRowSeen& before = folderRows[i - 1];
        EXPECT_EQ(folderRows[i].itemCount, before.itemCount - before.processed - before.filtered - before.failed);
      }
      processed += folderRows[i].processed;
    }
    EXPECT_EQ(processed, size);
  }
}

TEST_F(SplitBySize, EveryDocumentLandsInExactlyOneNumberedPart) {
  QStringList expected;
  Build(QStringLiteral("mail.nsf"), MixedSizes(expected));
  const qint64 limit = 160 * 1024;
  ASSERT_GT(QFileInfo(Path(QStringLiteral("mail.nsf"))).size(), 2 * limit);
  const QStringList folders{QStringLiteral("Folders\\A"), QStringLiteral("Folders\\B"), QStringLiteral("Folders\\C")};
  const QList<StatusRowSeen> rows = Split(QStringLiteral("out"), limit, folders);

  const QStringList files = SplitProgramTest::NsfFiles(Path(QStringLiteral("out")));
  ASSERT_GE(files.size(), 3) << files.join(u' ').toStdString();
  QStringList all;
  for (int i = 0; i < files.size(); ++i) {
    SCOPED_TRACE(PartName(i).toStdString());
    const QString part = Part(QStringLiteral("out"), i);
    ASSERT_TRUE(QFileInfo::exists(part)) << "parts are numbered without gaps";
    const QStringList docs = DocsInFolders(part);
    all += docs;
    int processed = 0;
    for (const StatusRowSeen& row : rows) {
      if (row.nsfName == part) processed += row.processed;
    }
    EXPECT_EQ(processed, docs.size()) << "the rows naming a part count its documents";
    // A part was left only once it had reached the limit.
    if (i + 1 < files.size()) {
      EXPECT_GE(QFileInfo(part).size(), limit);
    }
  }
  all.sort();
  EXPECT_EQ(all, expected);
  ExpectRowsAddUp(rows, {{QStringLiteral("Folders\\A"), 9}, {QStringLiteral("Folders\\B"), 6},
                         {QStringLiteral("Folders\\C"), 4}});
}

TEST_F(SplitBySize, PartThatReachesTheLimitExactlyIsClosed) {
  Build(QStringLiteral("mail.nsf"), kFourAndTwo);
  // One document per part: the size of a part that holds one document.
  Split(QStringLiteral("one"), EmptyTargetSize() + 1, {QStringLiteral("Folders\\A")});
  const qint64 oneDocument = QFileInfo(Part(QStringLiteral("one"), 1)).size();
  ASSERT_GT(oneDocument, EmptyTargetSize() + 1);

  // Limit equal to that size: each part reaches it exactly after one document.
  const QList<StatusRowSeen> exact = Split(QStringLiteral("exact"), oneDocument, {QStringLiteral("Folders\\A")});
  ASSERT_EQ(exact.size(), 4);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(exact[i].nsfName, Part(QStringLiteral("exact"), i));
    EXPECT_EQ(exact[i].processed, 1);
    EXPECT_EQ(QFileInfo(Part(QStringLiteral("exact"), i)).size(), oneDocument);
  }
  EXPECT_FALSE(QFileInfo::exists(Part(QStringLiteral("exact"), 4)));

  // One byte more: the second document still fits.
  const QList<StatusRowSeen> above = Split(QStringLiteral("above"), oneDocument + 1, {QStringLiteral("Folders\\A")});
  ASSERT_EQ(above.size(), 2);
  EXPECT_EQ(DocsInFolders(Part(QStringLiteral("above"), 0)), (QStringList{"a1@A", "a2@A"}));
  EXPECT_EQ(DocsInFolders(Part(QStringLiteral("above"), 1)), (QStringList{"a3@A", "a4@A"}));
}

TEST_F(SplitBySize, LimitJustAboveAnEmptyTargetGivesEveryDocumentAPartOfItsOwn) {
  Build(QStringLiteral("mail.nsf"), kFourAndTwo);
  const QList<StatusRowSeen> rows =
      Split(QStringLiteral("out"), EmptyTargetSize() + 1,
            {QStringLiteral("Folders\\A"), QStringLiteral("Folders\\B")});

  const QStringList docs{"a1@A", "a2@A", "a3@A", "a4@A", "b1@B", "b2@B"};
  for (int i = 0; i < docs.size(); ++i)
    EXPECT_EQ(DocsInFolders(Part(QStringLiteral("out"), i)), QStringList{docs[i]}) << i;
  EXPECT_EQ(SplitProgramTest::NsfFiles(Path(QStringLiteral("out"))).size(), 6);

  // B starts in A's last part, which is already full: its first row copies
  // nothing and hands every entry on.
  const struct {
    int part;
    const char* folder;
    int itemCount, processed;
  } expected[] = {{0, "Folders\\A", 4, 1}, {1, "Folders\\A", 3, 1}, {2, "Folders\\A", 2, 1},
                  {3, "Folders\\A", 1, 1}, {3, "Folders\\B", 2, 0}, {4, "Folders\\B", 2, 1},
                  {5, "Folders\\B", 1, 1}};
  ASSERT_EQ(rows.size(), std::size(expected));
  for (qsizetype i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(rows[i].nsfName, Part(QStringLiteral("out"), expected[i].part));
    EXPECT_EQ(rows[i].folderName, QLatin1String(expected[i].folder));
    EXPECT_EQ(rows[i].itemCount, expected[i].itemCount);
    EXPECT_EQ(rows[i].processed, expected[i].processed);
    EXPECT_EQ(rows[i].filtered + rows[i].failed, 0);
    EXPECT_EQ(rows[i].status, QStringLiteral("Completed"));
  }
}

}  // namespace

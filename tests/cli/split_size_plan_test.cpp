// A size split's plan is what the run makes: the same files holding the same
// number of documents, each document stored once, every part within the limit,
// every row adding up. Memos whose rows fill a page each, bodies that spill into
// overflow pages, documents filed in several folders, and an access list every
// part must hold. A limit below what every part holds is refused, naming the bound.
#include "tests/cli/split_test_support.h"
#include "tests/support/qstring_print.h"

#include <QRegularExpression>

#include <map>
#include <set>

namespace {

struct Source {
  int documents = 0;
  int bodyBytes = 0;
  int folders = 1;      // folders Inbox, F1, ...; each document is filed in `filedIn` of them
  int filedIn = 1;
  int aclEntries = 0;   // besides -Default-
};

QByteArray Describe(const Source& s) {
  QJsonArray views;
  QStringList folderNames;
  for (int f = 0; f < s.folders; ++f) {
    folderNames.append(f == 0 ? QStringLiteral("Inbox") : QStringLiteral("F%1").arg(f));
    views.append(QJsonObject{{"name", folderNames.back()}, {"folder", true}, {"columns", 5}});
  }
  views.append(QJsonObject{{"name", "By Sender"}, {"columns", 4}, {"forms", QJsonArray{"Memo"}}});
  QJsonArray acl{QJsonObject{{"name", "-Default-"}, {"level", 2}}};
  for (int a = 0; a < s.aclEntries; ++a)
    acl.append(QJsonObject{{"name", QStringLiteral("CN=Reader %1/OU=Staff/O=Elbrus Bank").arg(a)}, {"level", 2}});
  QJsonArray documents;
  for (int d = 0; d < s.documents; ++d) {
    QJsonArray in;
    for (int k = 0; k < s.filedIn; ++k) in.append(folderNames[(d + k) % s.folders]);
    documents.append(QJsonObject{{"id", QStringLiteral("m%1").arg(d)},
                                 {"form", "Memo"},
                                 {"subject", QStringLiteral("Memo %1").arg(d)},
                                 {"bodyBytes", s.bodyBytes},
                                 {"folders", in}});
  }
  return QJsonDocument(QJsonObject{{"title", "Mail"}, {"acl", acl}, {"views", views}, {"documents", documents}})
      .toJson();
}

// "PATH=N" for each file --plan names.
QStringList PlannedFiles(const QString& out) {
  QStringList files;
  for (const PlanRowSeen& row : ReadPlanText(out).rows)
    files.append(row.path + u'=' + QString::number(row.documents));
  return files;
}

class SizePlan : public SplitProgramTest {};

TEST_F(SizePlan, TheRunMakesThePlannedPartsEachDocumentOnceWithinTheLimit) {
  const struct Case {
    const char* name;
    Source source;
    qint64 limit;
  } cases[] = {
      {"memos that fill a page each", {400, 2200, 1, 1, 0}, 256 * 1024},
      {"two thousand of them", {2000, 2200, 1, 1, 0}, 1024 * 1024},
      {"small memos in two folders each", {600, 200, 3, 2, 0}, 160 * 1024},
      {"bodies in overflow pages", {120, 9000, 2, 1, 0}, 400 * 1024},
      {"half-page rows", {300, 1900, 2, 2, 0}, 300 * 1024},
      {"an access list every part holds", {300, 1000, 1, 1, 400}, 256 * 1024},
  };
  int round = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString source = Build(QStringLiteral("mail%1.nsf").arg(++round), Describe(c.source));
    const QString out = Path(QStringLiteral("out%1").arg(round));
    const QString json = Path(QStringLiteral("run%1.json").arg(round));
    const QStringList split = {source, out, "--by", "size", "--limit", QString::number(c.limit)};

    const ProgramRun plan = RunSplitProgram(split + QStringList{"--plan"});
    ASSERT_EQ(plan.exitCode, 0) << plan.err.toStdString();
    const QStringList planned = PlannedFiles(plan.out);
    ASSERT_GE(planned.size(), 2) << plan.out.toStdString();

    const ProgramRun run = RunSplitProgram(split + QStringList{"--quiet", "--json", json});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    QStringList made;
    QStringList stored;
    for (const QString& name : NsfFiles(out)) {
      const QString part = out + u'/' + name;
      const QStringList ids = DocIds(part);
      made.append(part + u'=' + QString::number(ids.size()));
      stored += ids;
      EXPECT_LE(QFileInfo(part).size(), c.limit) << name.toStdString() << " passes the limit";
    }
    EXPECT_EQ(Sorted(made), Sorted(planned)) << plan.out.toStdString();
    const std::set<QString> once(stored.begin(), stored.end());
    EXPECT_EQ(once.size(), static_cast<std::size_t>(stored.size())) << "a document stored twice";
    EXPECT_EQ(static_cast<int>(once.size()), c.source.documents);
    for (const StatusRowSeen& row : ReadSplitRows(json)) {
      EXPECT_EQ(row.itemCount, row.processed + row.filtered + row.failed) << row.folderName.toStdString();
      EXPECT_EQ(row.failed, 0) << row.folderName.toStdString();
    }
  }
}

// Every part holds the empty file, the access list and the folders' designs:
// a limit below that is refused before anything is made, with the bound; the
// bound itself is taken and keeps every part within it but for documents larger
// than what is left of it.
TEST_F(SizePlan, ALimitBelowWhatEveryPartHoldsIsRefusedWithTheBound) {
  const QString source = Build(QStringLiteral("mail.nsf"), Describe({50, 400, 2, 1, 200}));
  const QString sample = QDir(qEnvironmentVariable("VQ_BIN_DIR")).filePath(QStringLiteral("VelmoraSample.nsf"));
  const qint64 justAboveEmpty = QFileInfo(sample).size() + 1;
  const ProgramRun refused = RunSplitProgram({source, Path("low"), "--by", "size", "--limit",
                                              QString::number(justAboveEmpty), "--quiet"});
  EXPECT_NE(refused.exitCode, 0);
  static const QRegularExpression bound(QStringLiteral("Split size must be at least (\\d+) bytes"));
  const QRegularExpressionMatch match = bound.match(refused.err + refused.out);
  ASSERT_TRUE(match.hasMatch()) << (refused.err + refused.out).toStdString();
  EXPECT_TRUE(NsfFiles(Path("low")).isEmpty()) << "nothing made";
  const qint64 least = match.captured(1).toLongLong();
  EXPECT_GT(least, justAboveEmpty) << "the access list and the designs count";

  const ProgramRun taken = RunSplitProgram({source, Path("out"), "--by", "size", "--limit",
                                            QString::number(least), "--quiet", "--json", Path("run.json")});
  ASSERT_EQ(taken.exitCode, 0) << taken.err.toStdString();
  // Each part stores one memo, its row saying so; its filing in the view is a row of its own.
  std::map<QString, int> alone;
  for (const StatusRowSeen& row : ReadSplitRows(Path("run.json"))) {
    if (row.status == QStringLiteral("Completed: a document larger than the size limit has this part to itself"))
      ++alone[row.nsfName];
  }
  const QStringList parts = NsfFiles(Path("out"));
  EXPECT_EQ(parts.size(), 50) << "no memo fits what the bound leaves";
  for (const QString& part : parts) EXPECT_EQ(alone[Path("out/") + part], 1) << part.toStdString();
}

}  // namespace

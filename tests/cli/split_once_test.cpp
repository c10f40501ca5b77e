// The default split of a generated mail file, every folder and view ticked:
// each document the ticked items list is stored once across the parts, filed
// there in every folder that holds it in the source, every part within the
// limit, together not much more than the source; --plan names the files the
// run then makes.
#include "tests/cli/split_test_support.h"
#include "tests/support/qstring_print.h"
#include "tools/nsfinspect.h"

#include <QRegularExpression>

#include <algorithm>
#include <iterator>
#include <set>

namespace {

class SplitOnce : public SplitProgramTest {
 protected:
  // "subject|bytes|folder,folder" of the documents of `path`; with `listed`,
  // only those whose note id it holds. A view of the source that the sample
  // lacks is made as a folder in a target (filed, as a copy per folder is):
  // such names are left out.
  QStringList Documents(const QString& path, const std::set<NOTEID>* listed = nullptr) {
    NsfInspector inspector(Session());
    QString error;
    QStringList keys;
    EXPECT_TRUE(inspector.Open(path, &error)) << error.toStdString();
    inspector.ReadDocuments(
        QString(),
        [&](const NsfDocumentInfo& doc) {
          if (listed != nullptr && listed->count(doc.noteId) == 0) return true;
          QStringList folders;
          for (const std::string& folder : doc.folders) {
            if (views_.count(folder) == 0) folders.append(QString::fromStdString(folder));
          }
          folders.sort();
          keys.append(QStringLiteral("%1|%2|%3")
                          .arg(QString::fromStdString(doc.subject))
                          .arg(doc.bytes)
                          .arg(folders.join(u',')));
          return true;
        },
        &error);
    keys.sort();
    return keys;
  }

  // The note ids every view and folder of `path` but ($All) lists: what a
  // split with everything ticked copies.
  std::set<NOTEID> Listed(const QString& path) {
    NsfInspector inspector(Session());
    NsfDatabaseInfo info;
    QString error;
    EXPECT_TRUE(inspector.Open(path, &error) && inspector.ReadInfo(&info, &error)) << error.toStdString();
    std::set<NOTEID> ids;
    for (const NsfViewInfo& view : info.views) {
      if (!view.design.folder) views_.insert(view.design.name);
      if (view.design.name == "($All)") continue;
      inspector.ReadDocuments(
          QString::fromStdString(view.design.name),
          [&](const NsfDocumentInfo& doc) {
            ids.insert(doc.noteId);
            return true;
          },
          &error);
    }
    return ids;
  }

  std::set<std::string> views_;  // the source's views that are not folders
};

TEST_F(SplitOnce, SizePartsOfTheWholeMailFileHoldEachDocumentOnceWithinTheLimit) {
  const QString source = Generate(QStringLiteral("mail.nsf"), 400, 3, 20000);
  const qint64 sourceBytes = QFileInfo(source).size();
  const qint64 limit = sourceBytes / 4;
  const QString out = Path(QStringLiteral("out"));
  const QStringList split = {source, out, QStringLiteral("--by"), QStringLiteral("size"), QStringLiteral("--limit"),
                             QString::number(limit)};

  const ProgramRun plan = RunSplitProgram(split + QStringList{QStringLiteral("--plan")});
  ASSERT_EQ(plan.exitCode, 0) << plan.err.toStdString();
  EXPECT_FALSE(QFileInfo::exists(out)) << "--plan makes nothing, not even the folder";
  // A row per file, then the totals.
  QStringList plannedFiles;
  bool oversized = false;
  const PlanTextSeen table = ReadPlanText(plan.out);
  ASSERT_TRUE(table.parsed) << plan.out.toStdString();
  for (const PlanRowSeen& row : table.rows) {
    plannedFiles.append(row.path + u'=' + QString::number(row.documents));
    oversized = oversized || row.folders.contains(QStringLiteral("larger than the size limit"));
  }
  ASSERT_GE(plannedFiles.size(), 4) << plan.out.toStdString();
  EXPECT_FALSE(oversized) << "no generated document is a quarter of the file";

  const ProgramRun run = RunSplitProgram(split + QStringList{QStringLiteral("--quiet")});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();

  const std::set<NOTEID> listed = Listed(source);
  ASSERT_GT(listed.size(), 300u);
  QStringList madeFiles;
  QStringList stored;
  qint64 madeBytes = 0;
  for (const QString& name : NsfFiles(out)) {
    const QString part = out + u'/' + name;
    const QStringList documents = Documents(part);
    madeFiles.append(part + u'=' + QString::number(documents.size()));
    stored += documents;
    madeBytes += QFileInfo(part).size();
    EXPECT_LE(QFileInfo(part).size(), limit) << name.toStdString() << " passes the limit";
  }
  EXPECT_EQ(Sorted(madeFiles), Sorted(plannedFiles));
  stored.sort();
  // Each once, and filed in the folders that hold it in the source.
  const QStringList expected = Documents(source, &listed);
  QStringList missing;
  QStringList extra;
  std::set_difference(expected.begin(), expected.end(), stored.begin(), stored.end(), std::back_inserter(missing));
  std::set_difference(stored.begin(), stored.end(), expected.begin(), expected.end(), std::back_inserter(extra));
  EXPECT_TRUE(missing.isEmpty() && extra.isEmpty())
      << "missing: " << missing.mid(0, 5).join(u'\n').toStdString() << "\nnot in the source: " << extra.mid(0, 5).join(u'\n').toStdString();
  EXPECT_LE(madeBytes, sourceBytes * 13 / 10) << madeBytes << " bytes for " << sourceBytes;
}

}  // namespace

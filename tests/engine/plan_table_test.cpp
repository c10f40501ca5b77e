// The plan as the administrator reads it: a table of the planned files, the same in
// quendra-split --plan's aligned columns, its JSON and the preview dialog's model.
#include "manager/engine/plan_table.h"
#include "manager/engine/plan_text.h"
#include "tests/support/plan_text_seen.h"
#include "tests/support/qstring_print.h"

#include <gmock/gmock.h>
#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTranslator>

namespace {

using testing::ElementsAre;

PlannedRow Row(const QString& folder, std::vector<NOTEID> documents) {
  return PlannedRow{
      folder, folder, static_cast<std::int32_t>(documents.size()), 0, std::move(documents), {}};
}

// Three files of one folder each and a size part: one holding documents of two folders (one
// folder's row holding none), one folder's file not made, one made empty, one oversized.
SplitPlan MixedPlan() {
  SplitPlan plan;
  PlannedFile two{
      "Customers-Elbrus Bank-Contracts_mail.nsf",
      "Mail (Customers\\Elbrus Bank\\Contracts)",
      {1, 2, 3},
      3 * 1024 * 1024 / 2,
      false,
      false,
      {Row("Customers\\Elbrus Bank\\Contracts", {1, 2}), Row("Empty", {}), Row("($Inbox)", {3})}};
  PlannedFile notMade{"($Contacts)_mail.nsf",  "Mail (($Contacts))", {}, 4096, false, true,
                      {Row("($Contacts)", {})}};
  PlannedFile empty{"mail_1990.nsf", "Mail 1990", {}, 200000, false, false, {Row("($Inbox)", {})}};
  PlannedFile oversized{"mail_part2.nsf",      "Mail (part 2)", {4}, 9 * 1024 * 1024, true, false,
                        {Row("($Inbox)", {4})}};
  plan.files = {two, notMade, empty, oversized};
  plan.documents = 4;
  plan.notInAnyFile = 7;
  plan.warnings << QStringLiteral(
      "Warning: the ranges 1990 and 1990-1991 overlap: a document of "
      "both goes to the first one");
  return plan;
}

TEST(PlanTable, MegabytesHaveOneDecimalAndAFileOfAnyByteShowsOne) {
  const struct {
    std::int64_t bytes;
    const char* text;
  } cases[] = {{0, "0.0"},
               {1, "0.1"},
               {1024 * 1024, "1.0"},
               {3 * 1024 * 512, "1.5"},
               {1024LL * 1024 * 1024 * 5, "5120.0"}};
  for (const auto& c : cases) EXPECT_EQ(MegabytesText(c.bytes), QString(c.text)) << c.bytes;
}

TEST(PlanTable, RowsWarningsAndTotalsAreTheSameAsTextAndJson) {
  const SplitPlan plan = MixedPlan();
  QStringList paths;
  for (const PlannedFile& file : plan.files) paths << "/out/" + file.fileName;
  paths[1] = plan.files[1].fileName;  // a file not made claims no path
  const PlanTable table = MakePlanTable(plan, paths);
  ASSERT_EQ(table.rows.size(), 4u);
  EXPECT_EQ(table.rows[0].folders, (QStringList{"Customers\\Elbrus Bank\\Contracts", "($Inbox)"}))
      << "a folder that files nothing into the file is not one of its folders";
  EXPECT_EQ(table.filesMade, 3);
  EXPECT_EQ(table.documents, 4);
  EXPECT_EQ(table.notInAnyFile, 7);
  EXPECT_THAT(table.warnings, ElementsAre("Warning: /out/mail_1990.nsf would hold no document",
                                          plan.warnings.first()));
  EXPECT_EQ(PlanRowNote(table.rows[1]), QStringLiteral("not made, the folder holds no document"));
  EXPECT_EQ(PlanRowNote(table.rows[3]),
            QStringLiteral("($Inbox); one document larger than the size limit"));

  // The text: every column starts where its heading does, the numbers end under theirs.
  const QStringList lines = PlanLines(plan, paths);
  const QString& heading = lines.first();
  const qsizetype documentsEnd = heading.indexOf(QStringLiteral("Documents")) + 9;
  for (std::size_t i = 0; i < table.rows.size(); ++i) {
    const QString& line = lines[static_cast<qsizetype>(i) + 1];
    SCOPED_TRACE(line.toStdString());
    EXPECT_EQ(line.indexOf(table.rows[i].title), heading.indexOf(QStringLiteral("Title")));
    EXPECT_EQ(line.mid(documentsEnd - 1, 1), QString::number(table.rows[i].documents).right(1));
    const QString note = PlanRowNote(table.rows[i]);
    if (note.isEmpty()) {
      EXPECT_LT(line.size(), heading.indexOf(QStringLiteral("Folders")));
    } else {
      EXPECT_EQ(line.indexOf(note), heading.indexOf(QStringLiteral("Folders")));
    }
  }
  const PlanTextSeen seen = ReadPlanText(lines.join(u'\n'));
  ASSERT_TRUE(seen.parsed);
  ASSERT_EQ(seen.rows.size(), 4);
  EXPECT_EQ(seen.rows[0].megabytes, QStringLiteral("1.5"));
  EXPECT_EQ(seen.rows[1].megabytes, QStringLiteral("-"));
  EXPECT_EQ(seen.rows[2].documents, 0);
  EXPECT_EQ(seen.notInAnyFile, 7);
  EXPECT_EQ(seen.warnings, table.warnings);
  EXPECT_EQ(seen.totals, QStringLiteral("3 files, 4 documents"));

  // The JSON keeps its keys and adds the megabytes.
  const QJsonObject json = QJsonDocument::fromJson(PlanJson(plan, paths)).object();
  EXPECT_EQ(json["filesMade"].toInt(), 3);
  EXPECT_EQ(json["notInAnyFile"].toInt(), 7);
  EXPECT_EQ(json["warnings"].toArray().size(), 2);
  const QJsonArray files = json["files"].toArray();
  ASSERT_EQ(files.size(), 4);
  const QJsonObject first = files[0].toObject();
  for (const char* key : {"path", "title", "documents", "estimatedBytes", "megabytes", "folders",
                          "made", "oversized"})
    EXPECT_TRUE(first.contains(QLatin1String(key))) << key;
  EXPECT_EQ(first["megabytes"].toDouble(), 1.5);
  EXPECT_FALSE(files[1].toObject()["made"].toBool());
  EXPECT_TRUE(files[3].toObject()["oversized"].toBool());
}

// The table keeps its warnings in English, as the JSON writes them; the preview and Next's
// box show them in the user's language, with the paths and ranges filled in as they were.
TEST(PlanTable, WarningsAreShownInTheUsersLanguage) {
  int argc = 1;
  char name[] = "engine_plan_table_test";
  char* argv[] = {name, nullptr};
  const QCoreApplication app(argc, argv);
  const PlanTable table = MakePlanTable(MixedPlan(), {});
  const QStringList english = ShownPlanWarnings(table);
  EXPECT_EQ(english, table.warnings);
  QTranslator german;
  ASSERT_TRUE(german.load("velmora_de", qEnvironmentVariable("VQ_BIN_DIR") + "/translations"));
  QCoreApplication::installTranslator(&german);
  EXPECT_THAT(
      ShownPlanWarnings(table),
      ElementsAre(QString::fromUtf8("Warnung: mail_1990.nsf enthielte kein Dokument"),
                  QString::fromUtf8("Warnung: Die Bereiche 1990 und 1990-1991 überschneiden "
                                    "sich: Ein Dokument beider Bereiche kommt in den "
                                    "ersten")));
  QCoreApplication::removeTranslator(&german);
}

}  // namespace

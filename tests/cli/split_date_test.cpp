// quendra-split --by date and --by year on documents with chosen creation
// dates and Notes zones, the machine's zone set through TZ in the child.
#include "tests/cli/split_test_support.h"

#include <QDate>

namespace {

// Every document is filed in the folder Mail. The zones with minutes put
// their documents a quarter of an hour from midnight in universal time.
const QByteArray kDated = R"json({
  "title": "Dated",
  "views": [ {"name": "Mail", "folder": true} ],
  "documents": [
    {"id": "newYearsEve", "created": "2019-12-31T23:30:00", "zone": 0, "folders": ["Mail"]},
    {"id": "zone5", "created": "2020-06-15T20:00:00", "zone": 5, "folders": ["Mail"]},
    {"id": "zoneMinus1", "created": "2020-06-16T00:30:00", "zone": -1, "folders": ["Mail"]},
    {"id": "zone3003", "created": "2020-06-15T20:45:00", "zone": 3003, "folders": ["Mail"]},
    {"id": "zoneMinus3005", "created": "2020-06-16T05:15:00", "zone": -3005, "folders": ["Mail"]},
    {"id": "zoneMinus4505", "created": "2020-06-16T05:40:00", "zone": -4505, "folders": ["Mail"]},
    {"id": "feb29Late", "created": "2020-02-29T23:59:59", "zone": 0, "folders": ["Mail"]},
    {"id": "mar1Start", "created": "2020-03-01T00:00:00", "zone": 0, "folders": ["Mail"]},
    {"id": "mar1Late", "created": "2020-03-01T23:59:59", "zone": 0, "folders": ["Mail"]},
    {"id": "mar2Start", "created": "2020-03-02T00:00:00", "zone": 0, "folders": ["Mail"]},
    {"id": "summerNight", "created": "2020-07-01T22:30:00", "zone": 0, "folders": ["Mail"]},
    {"id": "winterNight", "created": "2020-01-15T22:30:00", "zone": 0, "folders": ["Mail"]},
    {"id": "year1949", "created": {"year": 1949, "month": 5, "day": 5, "hour": 10, "minute": 0}, "zone": 0,
     "folders": ["Mail"]},
    {"id": "year3000", "created": {"year": 3000, "month": 5, "day": 5, "hour": 10, "minute": 0}, "zone": 0,
     "folders": ["Mail"]},
    {"id": "year1949BadTime", "created": {"year": 1949, "month": 5, "day": 5, "hour": 10, "minute": 60},
     "zone": 0, "folders": ["Mail"]},
    {"id": "hour24", "created": {"year": 2020, "month": 5, "day": 5, "hour": 24, "minute": 0}, "zone": 0,
     "folders": ["Mail"]} ] })json";
// Must equal the number of entries in kDated: each run checks it as the row's item count and
// derives the expected filtered count from it.
constexpr int kDocuments = 16;

// The twelve documents whose stored date can be converted. The other four are left out because
// they count as today or as 30 December 1899. In universal time the list needs both 2019 and 2020,
// since newYearsEve is still in 2019 there.
const QStringList kAll2019And2020{"newYearsEve", "zone5",       "zoneMinus1",  "zone3003",
                                  "zoneMinus3005", "zoneMinus4505", "feb29Late", "mar1Start",
                                  "mar1Late",    "mar2Start",   "summerNight", "winterNight"};

// Each row of the table is one run of the program on the same source, checked through the copied
// ids and the counts in the JSON report. A zone code is positive west of Greenwich, with any
// minutes before the last two digits: 3003 is 3:30 west, so 20:45 on 15 June becomes 00:15 on 16
// June in universal time, while -3005 turns 05:15 on 16 June into 23:45 on the 15th.
TEST_F(SplitProgramTest, DateAndYearRangesSelectByLocalCreationDate) {
  const QString source = Build(QStringLiteral("mail.nsf"), kDated);
  const int thisYear = QDate::currentDate().year();
  // A year of margin on both sides keeps the range valid if the year turns during the test or the
  // child's zone has another date than this process.
  const QString aroundToday = QStringLiteral("%1:%2").arg(thisYear - 1).arg(thisYear + 1);
  // POSIX TZ offsets count westward, so -1 means one hour ahead of universal time: 23:30 on 31
  // December becomes 00:30 on 1 January 2020.
  const QString oneHourEast = QStringLiteral("<+01>-1");
  const QString utc = QStringLiteral("UTC0");
  // Two hours ahead in summer, one in winter: 22:30 on 1 July becomes 00:30 on 2 July, but 22:30
  // on 15 January only 23:30 the same day, so the range for 16 January finds nothing.
  const QString berlinRule = QStringLiteral("CET-1CEST,M3.5.0,M10.5.0/3");

  const struct {
    const char* name;
    QString tz;
    QString mode;
    QStringList ranges;
    // Expected ids in any order, each listed once even if several ranges match it, as its size is
    // also the expected processed count.
    QStringList copied;
  } runs[] = {
      {"23:30 on New Year's Eve in zone 0 is 2020 one hour east", oneHourEast, "year", {"2020:2020"},
       kAll2019And2020},
      {"and not 2019", oneHourEast, "year", {"2019:2019"}, {}},
      {"in universal time it is 2019", utc, "year", {"2019:2019"}, {"newYearsEve"}},
      {"years 1949 and 3000 with a good time are today", utc, "year", {aroundToday}, {"year1949", "year3000"}},
      {"no conversion: 30 December 1899", utc, "year", {"1899:1899"}, {"year1949BadTime", "hour24"}},
      {"the same by date", utc, "date", {"1899-12-30:1899-12-30"}, {"year1949BadTime", "hour24"}},
      {"overlapping years copy once", utc, "year", {"2019:2020", "2020:2021"}, kAll2019And2020},
      {"zone codes: 16 June in universal time", utc, "date", {"2020-06-16:2020-06-16"},
       {"zone5", "zone3003"}},
      {"a one-day range takes the whole day", utc, "date", {"2020-03-01:2020-03-01"}, {"mar1Start", "mar1Late"}},
      {"overlapping dates copy once", utc, "date", {"2020-01-01:2020-03-01", "2020-02-29:2020-06-15"},
       {"winterNight", "feb29Late", "mar1Start", "mar1Late", "mar2Start", "zoneMinus1", "zoneMinus3005",
        "zoneMinus4505"}},
      {"daylight saving of that date", berlinRule, "date", {"2020-07-02:2020-07-02", "2020-01-16:2020-01-16"},
       {"summerNight"}},
  };
  int n = 0;
  for (const auto& run : runs) {
    SCOPED_TRACE(run.name);
    // A new folder for each run, so that mail.nsf below holds this run's documents alone.
    const QString target = Path(QStringLiteral("run%1").arg(n++));
    QStringList args{source, target, QStringLiteral("--by"), run.mode, QStringLiteral("--folder"),
                     QStringLiteral("Folders\\Mail"), QStringLiteral("--quiet"), QStringLiteral("--json"),
                     target + QStringLiteral(".json")};
    for (const QString& range : run.ranges) args << QStringLiteral("--range") << range;
    const ProgramRun result = RunSplitProgram(args, run.tz);
    // A run that selects nothing must also exit with 0. A failure here ends the whole test, since
    // the checks below need the run's files.
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();

    EXPECT_EQ(DocIds(target + QStringLiteral("/mail.nsf")), Sorted(run.copied));
    const QList<StatusRowSeen> rows = ReadSplitRows(target + QStringLiteral(".json"));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].itemCount, kDocuments);
    EXPECT_EQ(rows[0].processed, run.copied.size());
    // Documents outside the ranges are filtered, not failed, even those with an impossible time:
    // the one-day range gives 2 processed and 14 filtered.
    EXPECT_EQ(rows[0].filtered, kDocuments - run.copied.size());
    EXPECT_EQ(rows[0].failed, 0);
    EXPECT_EQ(rows[0].status, QStringLiteral("Completed"));
  }
}

}  // namespace

// quendra-split's checks of its words, a size limit and date and year
// ranges: the operation page's texts with exit code 1, malformed or missing
// words with exit code 2 and the usage hint, and in both cases no file made.
#include "tests/cli/split_test_support.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace {

// The 30000-byte body helps lift the built file above the size of an empty target, which the size
// cases depend on. With a single document, the accepted runs at the end have just one id to
// expect, d1.
const QByteArray kSmall = R"json({
  "title": "Small",
  "views": [ {"name": "Mail", "folder": true} ],
  "documents": [ {"id": "d1", "created": "2020-05-05T10:00:00", "bodyBytes": 30000, "folders": ["Mail"]} ] })json";

TEST_F(SplitProgramTest, RefusesWordsLimitsAndRangesBeforeMakingAnything) {
  const QString source = Build(QStringLiteral("mail.nsf"), kSmall);
  const qint64 size = QFileInfo(source).size();
  const QString target = Path(QStringLiteral("out"));
  auto bySize = [&](const QString& limit) {
    return QStringList{source, target, QStringLiteral("--by"), QStringLiteral("size"),
                       QStringLiteral("--limit"), limit};
  };
  auto byRange = [&](const char* mode, const QStringList& ranges) {
    QStringList args{source, target, QStringLiteral("--by"), QLatin1String(mode)};
    for (const QString& range : ranges) args << QStringLiteral("--range") << range;
    return args;
  };
  auto single = [&](const QStringList& more) {
    return QStringList{source, target, QStringLiteral("--by"), QStringLiteral("single")} + more;
  };

  // A new target is a copy of the sample beside the program.
  const qint64 emptySize = QFileInfo(QFileInfo(QStringLiteral(QUENDRA_SPLIT)).absolutePath() +
                                     QStringLiteral("/VelmoraSample.nsf"))
                               .size();
  ASSERT_GT(emptySize, 0);
  ASSERT_LT(emptySize + 1, size) << "the source must be larger than an empty target";
  const QString belowEmpty =
      QStringLiteral("Split size must be at least %1 bytes: an empty NSF File is that large.")
          .arg(emptySize + 1);
  const struct {
    QStringList args;
    int exitCode;
    QString message;  // with exit code 2, the usage error after the program's name
  } cases[] = {
      {bySize(QStringLiteral("0")), 1, QStringLiteral("Please enter NSF File size.")},
      {bySize(QStringLiteral("0MB")), 1, QStringLiteral("Please enter NSF File size.")},
      {bySize(QString::number(size) + u'B'), 1,
       QStringLiteral("Split size must be less than selected NSF size.")},
      {bySize(QStringLiteral("1GB")), 1,
       QStringLiteral("Split size must be less than selected NSF size.")},
      // A target starts as the sample's copy: a limit it reaches already is refused.
      {bySize(QStringLiteral("1")), 1, belowEmpty},
      {bySize(QString::number(emptySize)), 1, belowEmpty},
      {byRange("date", {"2020-01-01:2020-12-31", "2020-02-01:2020-01-31"}), 1,
       QStringLiteral("\"From\" Date must be less then or equal to \"To\" date.")},
      {byRange("year", {"2021:2020"}), 1,
       QStringLiteral("\"From\" Year must be less then or equal to \"To\" year.")},
      {byRange("date", {}), 2, QStringLiteral("--by date needs at least one --range")},
      {byRange("year", {}), 2, QStringLiteral("--by year needs at least one --range")},
      {byRange("date", {"2020-02-30:2020-03-01"}), 2,
       QStringLiteral(
           "--range for dates takes YYYY-MM-DD:YYYY-MM-DD, not \"2020-02-30:2020-03-01\"")},
      {byRange("year", {"2020"}), 2,
       QStringLiteral("--range for years takes YYYY:YYYY, not \"2020\"")},
      // Outside the years a run can name and compare (found by an attack: a file named
      // "m50_-001-1-1--001-1-1.nsf").
      {byRange("date", {"0001-01-01:0001-01-02"}), 2,
       QStringLiteral(
           "--range dates lie between 0100-01-01 and 9999-12-31, not \"0001-01-01:0001-01-02\"")},
      {byRange("date", {"0099-12-31:2020-01-01"}), 2,
       QStringLiteral(
           "--range dates lie between 0100-01-01 and 9999-12-31, not \"0099-12-31:2020-01-01\"")},
      {byRange("year", {"0:2020"}), 2,
       QStringLiteral("--range years lie between 1 and 9999, not \"0:2020\"")},
      // A range given twice would make an empty second file.
      {byRange("year", {"2019:2020", "2021:2022", "2019:2020"}), 2,
       QStringLiteral("--range \"2019:2020\" is given twice")},
      {byRange("date", {"2020-01-01:2020-12-31", "2020-01-01:2020-12-31"}), 2,
       QStringLiteral("--range \"2020-01-01:2020-12-31\" is given twice")},
      {bySize(QStringLiteral("-5")), 2,
       QStringLiteral("--limit takes a number with an optional unit B, KB, MB or GB, not \"-5\"")},
      {bySize(QStringLiteral("12 TB")), 2,
       QStringLiteral(
           "--limit takes a number with an optional unit B, KB, MB or GB, not \"12 TB\"")},
      {QStringList{source, target, QStringLiteral("--by"), QStringLiteral("size")}, 2,
       QStringLiteral("--by size needs --limit")},
      {single({QStringLiteral("--limit"), QStringLiteral("1MB")}), 2,
       QStringLiteral("--limit goes with --by size")},
      {single({QStringLiteral("--range"), QStringLiteral("2020:2021")}), 2,
       QStringLiteral("--range goes with --by date or --by year")},
      {QStringList{source, target, QStringLiteral("--by"), QStringLiteral("pages")}, 2,
       QStringLiteral("--by takes size, date, year, single or multiple, not \"pages\"")},
      {QStringList{source, target}, 2, QStringLiteral("--by is needed")},
      {QStringList{source, QStringLiteral("--by"), QStringLiteral("single")}, 2,
       QStringLiteral("SOURCE.nsf and TARGET_FOLDER are needed")},
      {single({Path(QStringLiteral("other"))}), 2, QStringLiteral("SOURCE.nsf and TARGET_FOLDER are needed")},
      {single({QStringLiteral("--file-per-range")}), 2,
       QStringLiteral("--file-per-range goes with --by date or --by year")},
      {byRange("year", {"2020:2021"}) << QStringLiteral("--file-per-range") << QStringLiteral("--copy-per-folder"), 2,
       QStringLiteral("--file-per-range does not go with --copy-per-folder")},
      {single({QStringLiteral("--colour")}), 2, QStringLiteral("unknown option \"--colour\"")},
      {single({QStringLiteral("--json")}), 2, QStringLiteral("--json needs a value")},
  };
  for (const auto& c : cases) {
    const std::string call = c.args.mid(2).join(u' ').toStdString();
    const ProgramRun run = RunSplitProgram(c.args);
    EXPECT_EQ(run.exitCode, c.exitCode) << call;
    if (c.exitCode == 1) {
      EXPECT_EQ(run.err, c.message + u'\n') << call;
    } else {
      EXPECT_EQ(run.err,
                QStringLiteral("quendra-split: %1\nTry quendra-split --help.\n").arg(c.message))
          << call;
    }
    EXPECT_TRUE(run.out.isEmpty()) << call;
    EXPECT_FALSE(QFileInfo::exists(target)) << call;
  }

  // A limit that leaves no room beside what every part holds (the empty
  // target, the access list, the folders' designs) is refused with the least
  // one taken; from there to below the source's size any limit is taken, far
  // outside the wizard's 100 MB to 100 GB, and the first part is never empty.
  const ProgramRun low = RunSplitProgram(bySize(QString::number(emptySize + 1)) << QStringLiteral("--quiet"));
  EXPECT_EQ(low.exitCode, 1);
  static const QRegularExpression bound(QStringLiteral("^quendra-split: Split size must be at least (\\d+) bytes: every part holds"));
  const QRegularExpressionMatch least = bound.match(low.err);
  ASSERT_TRUE(least.hasMatch()) << low.err.toStdString();
  EXPECT_FALSE(QFileInfo::exists(target + QStringLiteral("/mail_part1.nsf")));
  QDir(target).removeRecursively();
  const qint64 leastBytes = least.captured(1).toLongLong();
  // A KB is 1024 bytes: the number of KB that reaches the least limit at 1024 bytes each
  // but not at 1,000 is taken.
  const qint64 kb = leastBytes / 1000;
  ASSERT_LT(kb * 1000, leastBytes);
  ASSERT_GE(kb * 1024, leastBytes);
  ASSERT_LT(kb * 1024, size);
  for (const QString& limit : {QString::number(leastBytes), QString::number(size - 1),
                               QString::number(kb) + QStringLiteral("KB")}) {
    const ProgramRun run = RunSplitProgram(bySize(limit) << QStringLiteral("--quiet"));
    EXPECT_EQ(run.exitCode, 0) << limit.toStdString() << ": " << run.err.toStdString();
    EXPECT_EQ(DocIds(target + QStringLiteral("/mail_part1.nsf")), QStringList{QStringLiteral("d1")})
        << limit.toStdString();
    QDir(target).removeRecursively();
  }
}

}  // namespace

/*
 * Turns the words of a split command into a SplitArgs, then into the options the engine takes.
 * Parsing has two stages: the first collects the words in whatever order they come, the second
 * checks them against each other once the operation is known. Ranges and the limit therefore stay
 * text until the second stage. Errors return at once with a message; Usage marks a malformed
 * command, Refused a well-formed range whose ends are the wrong way round.
 */
#include "cli/split_args.h"

#include "manager/notes/messages.h"

#include <QCoreApplication>
#include <QDate>
#include <QRegularExpression>

#include <limits>

namespace {

// Midnight at the start of the day, so ranges given by the same dates compare equal.
COleDateTime DayOf(const QDate& date) { return COleDateTime(date.year(), date.month(), date.day(), 0, 0, 0); }

ParseResult ParseDateRange(const QString& text, ST_SPLIT_DATE_RANGE& range, QString& error) {
  const QStringList parts = text.split(u':');
  // With a wrong number of parts both dates stay null, which is invalid, so a missing colon and a
  // bad date such as 2015-02-30 end in the same message.
  const QDate from = parts.size() == 2 ? QDate::fromString(parts[0], Qt::ISODate) : QDate();
  const QDate to = parts.size() == 2 ? QDate::fromString(parts[1], Qt::ISODate) : QDate();
  if (!from.isValid() || !to.isValid()) {
    error = QCoreApplication::translate("quendra-split",
                                        "--range for dates takes YYYY-MM-DD:YYYY-MM-DD, not \"%1\"")
                .arg(text);
    return ParseResult::Usage;
  }
  // Equal dates pass and make a range of a single day.
  if (from > to) {
    error = Translated(kMsgDateRangeOrder);
    return ParseResult::Refused;
  }
  range.from = DayOf(from);
  range.to = DayOf(to);
  // The dates a run can compare: the first day kept is in year 100.
  if (range.from.GetStatus() != COleDateTime::valid ||
      range.to.GetStatus() != COleDateTime::valid) {
    error = QCoreApplication::translate(
                "quendra-split", "--range dates lie between 0100-01-01 and 9999-12-31, not \"%1\"")
                .arg(text);
    return ParseResult::Usage;
  }
  return ParseResult::Ok;
}

ParseResult ParseYearRange(const QString& text, ST_SPLIT_YEAR_RANGE& range, QString& error) {
  // At most four digits, so toInt() cannot overflow and 9999 is the upper bound without a test of
  // its own.
  static const QRegularExpression pattern(QStringLiteral("^(\\d{1,4}):(\\d{1,4})$"));
  const QRegularExpressionMatch match = pattern.match(text);
  if (!match.hasMatch()) {
    error = QCoreApplication::translate("quendra-split",
                                        "--range for years takes YYYY:YYYY, not \"%1\"")
                .arg(text);
    return ParseResult::Usage;
  }
  range.from = match.captured(1).toInt();
  range.to = match.captured(2).toInt();
  // Only zero can get here, as in "0:2015": the pattern lets no sign through.
  if (range.from < 1 || range.to < 1) {
    error = QCoreApplication::translate("quendra-split",
                                        "--range years lie between 1 and 9999, not \"%1\"")
                .arg(text);
    return ParseResult::Usage;
  }
  if (range.from > range.to) {
    error = Translated(kMsgYearRangeOrder);
    return ParseResult::Refused;
  }
  return ParseResult::Ok;
}

}  // namespace

// Returns bytes, or -1 for text that is no size. Case and the space before the unit do not matter,
// and a bare number counts bytes: "10 mb" gives 10 * 1048576 = 10485760. Zero is a valid result,
// so callers must test for a negative value.
std::int64_t ParseSizeLimit(const QString& text) {
  static const QRegularExpression pattern(QStringLiteral("^(\\d+)\\s*(B|KB|MB|GB)?$"),
                                          QRegularExpression::CaseInsensitiveOption);
  const QRegularExpressionMatch match = pattern.match(text.trimmed());
  if (!match.hasMatch()) return -1;
  bool ok = false;
  const qlonglong number = match.captured(1).toLongLong(&ok);
  // The pattern sets no bound on the digits; a number too long for 64 bits fails here.
  if (!ok) return -1;
  const QString unit = match.captured(2).toUpper();
  // The products are computed as int, which 1024 * 1024 * 1024 still fits; a larger unit would
  // need a 64-bit operand.
  const std::int64_t factor = unit == QLatin1String("KB")   ? 1024
                              : unit == QLatin1String("MB") ? 1024 * 1024
                              : unit == QLatin1String("GB") ? 1024 * 1024 * 1024
                                                            : 1;
  // Dividing the maximum tests for overflow without causing it. For GB the bound is 8589934591:
  // that number passes, one more would reach 2 to the power of 63 and is rejected.
  if (number > std::numeric_limits<std::int64_t>::max() / factor) return -1;
  return number * factor;
}

// Folders, subfolders, plan, output paths and quiet are not carried over; callers take those from
// `args` themselves. The fallback to BySize matters only for args that did not pass
// ParseSplitArgs, which insists on --by.
ST_SPLIT_OPTIONS SplitOptionsOf(const SplitArgs& args) {
  ST_SPLIT_OPTIONS options;
  options.sourcePath = args.source;
  options.targetFolder = args.targetFolder;
  options.operation = args.operation.value_or(SplitOperation::BySize);
  options.sizeLimit = args.sizeLimit;
  options.sourceFileName = SourceFileName(args.source);
  options.dateRanges = args.dateRanges;
  options.yearRanges = args.yearRanges;
  options.oneCopy = args.oneCopy;
  options.copyPerFolder = args.copyPerFolder;
  options.filePerRange = args.filePerRange;
  return options;
}

// Fills `args` as it goes and appends to its lists, so it expects a fresh SplitArgs, and after an
// error the contents are incomplete.
ParseResult ParseSplitArgs(const QStringList& words, SplitArgs& args, QString& error) {
  QStringList positional;
  QStringList ranges;
  QString limit;
  bool haveLimit = false;
  for (int i = 0; i < words.size(); ++i) {
    const QString& word = words[i];
    // Takes the following word as the option's value and moves `i` past it, so the loop does not
    // read it again. The word is taken whatever it looks like, even with leading dashes. `word`
    // still refers to the option afterwards, which the messages rely on.
    auto value = [&](QString& into) {
      if (i + 1 >= words.size()) {
        error = QCoreApplication::translate("quendra-split", "%1 needs a value").arg(word);
        return false;
      }
      into = words[++i];
      return true;
    };
    QString text;
    if (word == QLatin1String("--by")) {
      if (!value(text)) return ParseResult::Usage;
      args.operation = OperationNamed(text);
      if (!args.operation) {
        // The names come from the rules themselves, so a new operation shows up in the message;
        // the last is split off to read "a, b or c".
        QStringList names;
        for (const SplitOperationRule* rule : OperationRules()) names.append(rule->Name());
        const QString last = names.takeLast();
        error = QCoreApplication::translate("quendra-split", "--by takes %1 or %2, not \"%3\"")
                    .arg(names.join(QStringLiteral(", ")), last, text);
        return ParseResult::Usage;
      }
    } else if (word == QLatin1String("--limit")) {
      // A repeated --limit replaces the earlier one, whereas --range and --folder add to a list.
      if (!value(limit)) return ParseResult::Usage;
      haveLimit = true;
    } else if (word == QLatin1String("--range")) {
      if (!value(text)) return ParseResult::Usage;
      // Kept as text, since --by may follow later and decides whether it holds dates or years.
      ranges.append(text);
    } else if (word == QLatin1String("--folder")) {
      if (!value(text)) return ParseResult::Usage;
      args.folders.append(text);
    } else if (word == QLatin1String("--no-subfolders")) {
      args.subFolders = false;
    } else if (word == QLatin1String("--one-copy")) {
      args.oneCopy = true;
    } else if (word == QLatin1String("--copy-per-folder")) {
      args.copyPerFolder = true;
    } else if (word == QLatin1String("--file-per-range")) {
      args.filePerRange = true;
    } else if (word == QLatin1String("--plan")) {
      args.planOnly = true;
    } else if (word == QLatin1String("--report")) {
      if (!value(args.reportPath)) return ParseResult::Usage;
    } else if (word == QLatin1String("--json")) {
      if (!value(args.jsonPath)) return ParseResult::Usage;
    } else if (word == QLatin1String("--quiet")) {
      args.quiet = true;
    } else if (word.startsWith(QLatin1String("--"))) {
      // Only a double dash marks an option; a word with a single dash counts as a path.
      error = QCoreApplication::translate("quendra-split", "unknown option \"%1\"").arg(word);
      return ParseResult::Usage;
    } else {
      positional.append(word);
    }
  }
  if (positional.size() != 2) {
    error = QCoreApplication::translate("quendra-split", "SOURCE.nsf and TARGET_FOLDER are needed");
    return ParseResult::Usage;
  }
  args.source = positional[0];
  args.targetFolder = positional[1];
  if (!args.operation) {
    error = QCoreApplication::translate("quendra-split", "--by is needed");
    return ParseResult::Usage;
  }
  const SplitOperationRule& rule = OperationRule(*args.operation);
  // One comparison catches both mistakes: a limit without a split by size, and a split by size
  // without a limit.
  if (haveLimit != rule.SizeParts()) {
    error = haveLimit ? QCoreApplication::translate("quendra-split", "--limit goes with --by size")
                      : QCoreApplication::translate("quendra-split", "--by size needs --limit");
    return ParseResult::Usage;
  }
  if (haveLimit) {
    args.sizeLimit = ParseSizeLimit(limit);
    if (args.sizeLimit < 0) {
      error = QCoreApplication::translate(
                  "quendra-split",
                  "--limit takes a number with an optional unit B, KB, MB or GB, not \"%1\"")
                  .arg(limit);
      return ParseResult::Usage;
    }
  }
  const bool rangesWanted = rule.Ranged();
  // Rejected rather than ignored, so nobody takes a split for restricted to a range when it is
  // not.
  if (!rangesWanted && !ranges.isEmpty()) {
    error =
        QCoreApplication::translate("quendra-split", "--range goes with --by date or --by year");
    return ParseResult::Usage;
  }
  if (args.filePerRange && !rangesWanted) {
    error = QCoreApplication::translate("quendra-split",
                                        "--file-per-range goes with --by date or --by year");
    return ParseResult::Usage;
  }
  if (args.filePerRange && args.copyPerFolder) {
    error = QCoreApplication::translate("quendra-split",
                                        "--file-per-range does not go with --copy-per-folder");
    return ParseResult::Usage;
  }
  if (rangesWanted && ranges.isEmpty()) {
    error = QCoreApplication::translate("quendra-split", "--by %1 needs at least one --range")
                .arg(rule.Name());
    return ParseResult::Usage;
  }
  for (const QString& text : ranges) {
    bool repeated = false;
    // A ranged operation other than ByDate is read as years, so a third ranged one would need a
    // branch of its own here.
    if (*args.operation == SplitOperation::ByDate) {
      ST_SPLIT_DATE_RANGE range;
      if (const ParseResult r = ParseDateRange(text, range, error); r != ParseResult::Ok) return r;
      // Compares the parsed values, not the text: in the year branch "999:1000" and "0999:1000"
      // count as the same range. Ranges that merely overlap pass.
      for (const ST_SPLIT_DATE_RANGE& earlier : args.dateRanges)
        repeated = repeated || (earlier.from == range.from && earlier.to == range.to);
      args.dateRanges.append(range);
    } else {
      ST_SPLIT_YEAR_RANGE range;
      if (const ParseResult r = ParseYearRange(text, range, error); r != ParseResult::Ok) return r;
      for (const ST_SPLIT_YEAR_RANGE& earlier : args.yearRanges)
        repeated = repeated || (earlier.from == range.from && earlier.to == range.to);
      args.yearRanges.append(range);
    }
    // Its documents all go to the first: a second file of it would stay empty.
    if (repeated) {
      error =
          QCoreApplication::translate("quendra-split", "--range \"%1\" is given twice").arg(text);
      return ParseResult::Usage;
    }
  }
  return ParseResult::Ok;
}

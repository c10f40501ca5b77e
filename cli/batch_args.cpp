/*
 * Turns the words of a batch command line into a BatchArgs in a single pass. Options that belong
 * to the batch are taken out on the way, and the words left over are collected in order as the
 * options of each split. Those words are parsed once beside a made-up source and target, so a bad
 * split option ends the command here; the parsed result is dropped and only the words are kept.
 * The summary form instead lets TakeOutputs pull out its two options and then demands exactly one
 * remaining word. Relative paths are resolved against the current folder at this point.
 */
#include "cli/batch_args.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>

#include <algorithm>
#include <thread>

namespace {

constexpr int kMaxDefaultJobs = 4;
constexpr int kMaxJobs = 256;

QString Absolute(const QString& path) {
  return QDir::cleanPath(QDir::current().absoluteFilePath(path));
}

// The summary's own options, taken out of `words`; the rest stays.
bool TakeOutputs(QStringList& words, BatchArgs& args, QString& error) {
  // Only a word that stays moves the index on: removing an option and its value shifts the later
  // words down to the same place. With {--json, a.json, /out} the removal at 0 leaves /out at 0,
  // which is looked at next.
  for (qsizetype i = 0; i < words.size();) {
    const QString word = words[i];
    QString* value = word == QLatin1String("--json")     ? &args.jsonPath
                     : word == QLatin1String("--report") ? &args.reportPath
                                                         : nullptr;
    if (value == nullptr) {
      ++i;
      continue;
    }
    if (i + 1 >= words.size()) {
      error = QCoreApplication::translate("quendra-split", "%1 needs a value").arg(word);
      return false;
    }
    *value = Absolute(words[i + 1]);
    words.remove(i, 2);
  }
  return true;
}

}  // namespace

// At most six digits a side keep toInt within range. "3/8" gives index 3 and count 8, while "0/8"
// and "9/8" match the pattern but fail the range test; `shard` is left as it was on every false
// return.
bool ParseShard(const QString& text, BatchShard& shard) {
  static const QRegularExpression pattern(QStringLiteral("^(\\d{1,6})/(\\d{1,6})$"));
  const QRegularExpressionMatch match = pattern.match(text);
  if (!match.hasMatch()) return false;
  const int index = match.captured(1).toInt();
  const int count = match.captured(2).toInt();
  if (count < 1 || index < 1 || index > count) return false;
  shard = BatchShard{index, count};
  return true;
}

int DefaultBatchJobs() {
  // hardware_concurrency() may return 0 when the number is not known, which the clamp raises to 1;
  // 16 cores give 4.
  const int cores = static_cast<int>(std::thread::hardware_concurrency());
  return std::clamp(cores, 1, kMaxDefaultJobs);
}

ParseResult ParseBatchArgs(const QStringList& words, BatchArgs& args, QString& error) {
  if (words.size() < 2 || words[0].startsWith(QLatin1String("--")) ||
      words[1].startsWith(QLatin1String("--"))) {
    error = QCoreApplication::translate(
        "quendra-split", "--batch takes LIST|FOLDER TARGET_ROOT, then the split's options");
    return ParseResult::Usage;
  }
  args.sources = Absolute(words[0]);
  args.targetRoot = Absolute(words[1]);
  QStringList rest;
  for (qsizetype i = 2; i < words.size(); ++i) {
    const QString& word = words[i];
    // Moves the loop's own index onto the value, so that word is not read as an option next; for
    // "--jobs --quiet" the text is "--quiet", which then fails as a number.
    auto value = [&](QString& into) {
      if (i + 1 >= words.size()) {
        error = QCoreApplication::translate("quendra-split", "%1 needs a value").arg(word);
        return false;
      }
      into = words[++i];
      return true;
    };
    QString text;
    if (word == QLatin1String("--recursive")) {
      args.recursive = true;
    } else if (word == QLatin1String("--retry-failed")) {
      args.retryFailed = true;
    } else if (word == QLatin1String("--quiet")) {
      args.quiet = true;
    } else if (word == QLatin1String("--jobs")) {
      if (!value(text)) return ParseResult::Usage;
      bool ok = false;
      args.jobs = text.toInt(&ok);
      // 0 is refused although it is the field's default, since below it stands for no --jobs
      // given.
      if (!ok || args.jobs < 1 || args.jobs > kMaxJobs) {
        error = QCoreApplication::translate("quendra-split",
                                            "--jobs takes a number from 1 to %1, not \"%2\"")
                    .arg(kMaxJobs)
                    .arg(text);
        return ParseResult::Usage;
      }
    } else if (word == QLatin1String("--shard")) {
      if (!value(text)) return ParseResult::Usage;
      if (!ParseShard(text, args.shard)) {
        error = QCoreApplication::translate("quendra-split",
                                            "--shard takes I/K with I from 1 to K, not \"%1\"")
                    .arg(text);
        return ParseResult::Usage;
      }
    } else if (word == QLatin1String("--plan") || word == QLatin1String("--tree")) {
      error = QCoreApplication::translate("quendra-split", "%1 does not go with --batch").arg(word);
      return ParseResult::Usage;
    } else if (word == QLatin1String("--json") || word == QLatin1String("--report")) {
      if (!value(text)) return ParseResult::Usage;
      (word == QLatin1String("--json") ? args.jsonPath : args.reportPath) = Absolute(text);
    } else {
      rest.append(word);
    }
  }
  // The options as one source's split takes them, checked now rather than once per source.
  SplitArgs split;
  const ParseResult parsed = ParseSplitArgs(
      QStringList{QStringLiteral("source.nsf"), QStringLiteral("target")} + rest, split, error);
  if (parsed != ParseResult::Ok) return parsed;
  args.splitWords = rest;
  if (args.jobs == 0) args.jobs = DefaultBatchJobs();
  return ParseResult::Ok;
}

ParseResult ParseBatchSummaryArgs(const QStringList& words, BatchArgs& args, QString& error) {
  QStringList rest = words;
  if (!TakeOutputs(rest, args, error)) return ParseResult::Usage;
  if (rest.size() != 1 || rest[0].startsWith(QLatin1String("--"))) {
    error = QCoreApplication::translate(
        "quendra-split", "--batch-summary takes TARGET_ROOT [--json F] [--report F.html]");
    return ParseResult::Usage;
  }
  args.targetRoot = Absolute(rest[0]);
  return ParseResult::Ok;
}

/*
 * Turns the state of a batch into a terminal table, a JSON document and an HTML page, and derives
 * the summary command's exit code from it. The three outputs walk the caller's list of names, look
 * up a record per name and share the helpers for totals and folders set aside, so their figures
 * agree. The state is not changed here; the disk is asked again just for the folders set aside.
 * The command sorts the names, prints the table and then writes the files, so a file that cannot
 * be written does not cost the user the table.
 */
#include "cli/batch_summary.h"

#include "cli/batch_progress.h"
#include "cli/split_command.h"
#include "cli/terminal_text.h"
#include "manager/engine/output_file.h"
#include "manager/engine/shown_text.h"
#include "manager/notes/messages.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <vector>

namespace {

// `sources` and `byOutcome` count all the names, while documents, bytes and files add up the done
// ones alone, so the two groups cover different sets whenever something failed.
struct Totals {
  int sources = 0;
  QMap<QString, int> byOutcome;
  std::int64_t documents = 0;
  std::int64_t bytesIn = 0;
  std::int64_t bytesOut = 0;
  int files = 0;
};

// The folders set aside that are still there: a kill between the record and the move
// leaves a record of a move not made.
QStringList SetAsideNow(const BatchRecord& record) {
  QStringList there;
  // The disk is asked when the output is made: a folder deleted since, or a plain file now at that
  // path, drops out.
  for (const QString& path : record.setAside)
    if (QFileInfo(path).isDir()) there.append(path);
  return there;
}

// Counts per name in `names`, not per record in the state: records of sources outside the list do
// not enter the totals.
Totals Sum(const BatchState& state, const QStringList& names) {
  Totals totals;
  for (const QString& name : names) {
    // A name without a record gets a default BatchRecord here instead of being skipped, so it
    // still counts as a source.
    const BatchRecord record = state.records.value(name);
    ++totals.sources;
    ++totals.byOutcome[record.outcome];
    // A failed or interrupted source may have partial figures; they stay out of the sums, though
    // its own table row shows them.
    if (record.outcome != QLatin1String(kOutcomeDone)) continue;
    // A negative count means the number is not known and adds nothing: done records with 12 and -1
    // documents sum to 12, not 11.
    totals.documents += std::max<std::int64_t>(record.documents, 0);
    totals.bytesIn += record.bytesIn;
    totals.bytesOut += record.bytesOut;
    totals.files += static_cast<int>(record.files.size());
  }
  return totals;
}

// An outcome and a reason as the summary shows them (the state keeps them in English).
QString ShownOutcome(const QString& outcome) {
  // The stored English outcome is itself the translation key in the context "Batch"; without a
  // translation it comes back as it is.
  return QCoreApplication::translate("Batch", outcome.toUtf8().constData());
}

// Reasons of records and halts both pass through here, so table, closing lines and report word
// them alike; the JSON bypasses it and keeps the stored text.
QString ShownReason(const QString& reason) {
  return ShownText(reason, {kMsgBatchSameTarget, kMsgBatchReservedName, kMsgBatchUnreadableEntry,
                            kMsgBatchChildCrashed, kMsgBatchChildNotStarted, kMsgBatchDiskFull});
}

QString TotalsLine(const Totals& totals) {
  QStringList outcomes;
  // This list fixes the order of the outcomes in the line. One not listed here would still count
  // in the number of sources but have no figure of its own, so a new outcome has to be added.
  for (const char* outcome :
       {kOutcomeDone, kOutcomeFailed, kOutcomeInterrupted, kOutcomeRunning, kOutcomeNotDone}) {
    const int n = totals.byOutcome.value(QLatin1String(outcome));
    // Done is shown even at zero, the others when they occur: two failed sources out of two give
    // "0 done, 2 failed".
    if (n > 0 || outcome == kOutcomeDone)
      outcomes.append(QStringLiteral("%1 %2").arg(n).arg(ShownOutcome(QLatin1String(outcome))));
  }
  // Each arg() fills the lowest-numbered placeholder left, so the order of these calls is tied to
  // the numbering in the message.
  return Translated(kMsgBatchTotals)
      .arg(totals.sources)
      .arg(outcomes.join(QStringLiteral(", ")))
      .arg(totals.documents)
      .arg(CBatchProgress::BytesText(totals.bytesIn), CBatchProgress::BytesText(totals.bytesOut))
      .arg(totals.files);
}

QString EndLine(const BatchState& state, const QStringList& names) {
  const int notDone = SourcesNotDone(state, names);
  return notDone == 0 ? Translated(kMsgBatchAllDone) : Translated(kMsgBatchNotAllDone).arg(notDone);
}

// Works in two passes: the first finds the widest cell of each column, the second pads to it. The
// first line, the titles, sets the number of columns, so `lines` must not be empty and no later
// line may have more cells.
void PrintTable(const std::vector<QStringList>& lines, std::FILE* out) {
  std::vector<qsizetype> widths(lines.front().size(), 0);
  for (const QStringList& line : lines)
    for (qsizetype c = 0; c < line.size(); ++c)
      widths[static_cast<std::size_t>(c)] =
          std::max(widths[static_cast<std::size_t>(c)], line[c].size());
  for (const QStringList& line : lines) {
    QString text;
    for (qsizetype c = 0; c < line.size(); ++c) {
      const int width = static_cast<int>(widths[static_cast<std::size_t>(c)]);
      // Columns 2 to 5 hold documents, bytes in, bytes out and the number of files; right-aligned,
      // their digits line up.
      const bool number = c >= 2 && c <= 5;
      text += number ? line[c].rightJustified(width) : line[c].leftJustified(width);
      if (c + 1 < line.size()) text += QStringLiteral("  ");
    }
    // The last column is padded too; trimming takes those trailing spaces off again, so a row
    // without a reason does not end in blanks.
    std::fprintf(out, "%s\n", text.trimmed().toUtf8().constData());
  }
}

QStringList ColumnTitles() {
  QStringList titles;
  for (const QLatin1String title : kMsgBatchColumnTitles) titles.append(Translated(title));
  return titles;
}

// Keeps "not known" apart from zero: -1 gives "-", 0 gives "0".
QString DocumentsText(const BatchRecord& record) {
  return record.documents < 0 ? QStringLiteral("-") : QString::number(record.documents);
}

}  // namespace

// Failed, interrupted and running all count as not done. The end line, the halts and the exit code
// rest on this one count, so they cannot contradict each other.
int SourcesNotDone(const BatchState& state, const QStringList& names) {
  return static_cast<int>(std::count_if(names.begin(), names.end(), [&](const QString& name) {
    return state.records.value(name).outcome != QLatin1String(kOutcomeDone);
  }));
}

void PrintBatchSummary(const BatchState& state, const QStringList& names, bool quiet,
                       std::FILE* out) {
  auto print = [out](const QString& line) {
    std::fprintf(out, "%s\n", TerminalText(line).toUtf8().constData());
  };
  if (!quiet) {
    // The titles go in first because PrintTable takes its column count from them; the rows below
    // have seven cells, in the order of the titles.
    std::vector<QStringList> lines{ColumnTitles()};
    for (const QString& name : names) {
      const BatchRecord record = state.records.value(name);
      // Name and reason go through TerminalText before the widths are measured, so the padding
      // fits the text that is really printed.
      lines.push_back({TerminalText(name), ShownOutcome(record.outcome), DocumentsText(record),
                       QString::number(record.bytesIn), QString::number(record.bytesOut),
                       QString::number(record.files.size()),
                       TerminalText(ShownReason(record.reason))});
    }
    PrintTable(lines, out);
    for (const QString& name : names) {
      const BatchRecord record = state.records.value(name);
      // The two-argument arg() replaces both placeholders in one pass, so a "%2" inside a source's
      // name is not taken for the path's place.
      for (const QString& path : SetAsideNow(record))
        print(Translated(kMsgBatchSetAside).arg(name, path));
    }
    print(TotalsLine(Sum(state, names)));
    // A halt explains why sources are left over. Once all are done it is out of date, so it is
    // left out here, in the JSON and in the report.
    if (SourcesNotDone(state, names) > 0)
      for (const QString& halt : state.halts) print(ShownReason(halt));
  }
  print(EndLine(state, names));
  // Pushes the table out before the caller reports a file it could not write on the other stream.
  std::fflush(out);
}

// Outcomes, reasons and halts are written as the state stores them, untranslated, so a program
// reading the file gets the same words in any language.
bool WriteBatchSummaryJson(const QString& path, const BatchState& state, const QStringList& names,
                           QString& errorText) {
  QJsonArray sources;
  for (const QString& name : names) {
    const BatchRecord record = state.records.value(name);
    // A document count not known stays negative here, while the totals below count it as zero.
    sources.append(QJsonObject{
        {QStringLiteral("name"), name},
        {QStringLiteral("source"), record.source},
        {QStringLiteral("target"), record.target},
        {QStringLiteral("outcome"), record.outcome},
        {QStringLiteral("reason"), record.reason},
        {QStringLiteral("documents"), static_cast<qint64>(record.documents)},
        {QStringLiteral("bytesIn"), static_cast<qint64>(record.bytesIn)},
        {QStringLiteral("bytesOut"), static_cast<qint64>(record.bytesOut)},
        {QStringLiteral("files"), QJsonArray::fromStringList(record.files)},
        {QStringLiteral("setAside"), QJsonArray::fromStringList(SetAsideNow(record))},
        {QStringLiteral("starts"), record.starts},
        {QStringLiteral("timesDone"), record.timesDone},
        {QStringLiteral("seconds"), record.seconds},
    });
  }
  const Totals totals = Sum(state, names);
  QJsonObject byOutcome;
  for (auto it = totals.byOutcome.cbegin(); it != totals.byOutcome.cend(); ++it)
    byOutcome.insert(it.key(), it.value());
  // std::int64_t may be `long`, which matches none of QJsonValue's number constructors exactly;
  // the casts to qint64 keep the calls unambiguous.
  const QJsonObject root{
      {QStringLiteral("sources"), sources},
      {QStringLiteral("totals"),
       QJsonObject{{QStringLiteral("sources"), totals.sources},
                   {QStringLiteral("outcomes"), byOutcome},
                   {QStringLiteral("documents"), static_cast<qint64>(totals.documents)},
                   {QStringLiteral("bytesIn"), static_cast<qint64>(totals.bytesIn)},
                   {QStringLiteral("bytesOut"), static_cast<qint64>(totals.bytesOut)},
                   {QStringLiteral("files"), totals.files}}},
      {QStringLiteral("halts"),
       QJsonArray::fromStringList(SourcesNotDone(state, names) > 0 ? state.halts : QStringList())},
      {QStringLiteral("notDone"), SourcesNotDone(state, names)},
  };
  return WriteOutputFile(path, QJsonDocument(root).toJson(QJsonDocument::Indented), errorText);
}

// Builds the whole page in memory and writes it in one go. Its columns are those of the terminal
// table, but the files column lists the names instead of their number.
bool WriteBatchSummaryReport(const QString& path, const QString& targetRoot,
                             const BatchState& state, const QStringList& names,
                             QString& errorText) {
  // Escapes the text itself, so callers pass it raw; text escaped beforehand would show its
  // entities on the page.
  auto cell = [](const QString& text) {
    return QStringLiteral("<td>") + text.toHtmlEscaped() + QStringLiteral("</td>");
  };
  // Escaped once here because it is inserted twice, in the page's title and in the heading.
  const QString title = Translated(kMsgBatchReportTitle).toHtmlEscaped();
  QString html = QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>") +
                 title +
                 QStringLiteral(
                     "</title><style>table{border-collapse:collapse}"
                     "td,th{border:1px solid #999;padding:2px 6px}</style>"
                     "</head><body>\n<h1>") +
                 title + QStringLiteral("</h1>\n<p>") +
                 Translated(kMsgBatchReportTarget).arg(targetRoot).toHtmlEscaped() +
                 QStringLiteral("</p>\n<table>\n<tr>");
  for (const QString& column : ColumnTitles())
    html += QStringLiteral("<th>") + column.toHtmlEscaped() + QStringLiteral("</th>");
  html += QStringLiteral("</tr>\n");
  for (const QString& name : names) {
    const BatchRecord record = state.records.value(name);
    QString files = record.files.join(QStringLiteral(", "));
    // The folders set aside are appended to the file names while both are still plain text; cell()
    // escapes the two together.
    const QStringList aside = SetAsideNow(record);
    if (!aside.isEmpty())
      files += QCoreApplication::translate("Batch", " (set aside: %1)")
                   .arg(aside.join(QStringLiteral(", ")));
    html += QStringLiteral("<tr>") + cell(name) + cell(ShownOutcome(record.outcome)) +
            cell(DocumentsText(record)) + cell(QString::number(record.bytesIn)) +
            cell(QString::number(record.bytesOut)) + cell(files) +
            cell(ShownReason(record.reason)) + QStringLiteral("</tr>\n");
  }
  html += QStringLiteral("</table>\n<p>") + TotalsLine(Sum(state, names)).toHtmlEscaped() +
          QStringLiteral("</p>\n");
  if (SourcesNotDone(state, names) > 0)
    for (const QString& halt : state.halts)
      html += QStringLiteral("<p>") + ShownReason(halt).toHtmlEscaped() + QStringLiteral("</p>\n");
  html += QStringLiteral("<p>") + EndLine(state, names).toHtmlEscaped() +
          QStringLiteral("</p>\n</body></html>\n");
  return WriteOutputFile(path, html.toUtf8(), errorText);
}

int RunBatchSummaryCommand(const QStringList& words, std::FILE* out, std::FILE* err) {
  BatchArgs args;
  QString error;
  if (ParseBatchSummaryArgs(words, args, error) != ParseResult::Ok) {
    std::fprintf(err, "quendra-split: %s\n%s\n", error.toUtf8().constData(),
                 QCoreApplication::translate("quendra-split", "Try quendra-split --help.")
                     .toUtf8()
                     .constData());
    return kSplitExitUsage;
  }
  BatchState state;
  if (!ReadBatchState(args.targetRoot, state)) {
    std::fprintf(
        err, "%s\n",
        TerminalText(Translated(kMsgBatchNoState).arg(args.targetRoot)).toUtf8().constData());
    return kSplitExitRefused;
  }
  // Sorting gives the three outputs one stable order, whatever order the state lists the sources
  // in.
  QStringList names = state.names;
  names.sort();
  PrintBatchSummary(state, names, false, out);
  // A failed JSON file does not stop the report: both are tried, and `error` is printed before the
  // second attempt can overwrite it.
  bool written = true;
  if (!args.jsonPath.isEmpty() && !WriteBatchSummaryJson(args.jsonPath, state, names, error)) {
    std::fprintf(err, "%s\n", TerminalText(error).toUtf8().constData());
    written = false;
  }
  if (!args.reportPath.isEmpty() &&
      !WriteBatchSummaryReport(args.reportPath, args.targetRoot, state, names, error)) {
    std::fprintf(err, "%s\n", TerminalText(error).toUtf8().constData());
    written = false;
  }
  // An output not written outranks sources not done: with one failed source and an unwritable JSON
  // file the command returns kSplitExitRefused, not kSplitExitFailures.
  if (!written) return kSplitExitRefused;
  return SourcesNotDone(state, names) > 0 ? kSplitExitFailures : kSplitExitDone;
}

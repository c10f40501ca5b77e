/*
 * Handles sources in Notes' own format for the command line: it lists their tree, or plans a split
 * from their document summaries without making target files. Both commands read the whole source
 * first and print after, so a file that cannot be read yields an error line and no partial
 * listing. Results go to `out`, refusals to `err` with exit code 1.
 */
#include "cli/real_split.h"

#include "manager/engine/file_system.h"
#include "manager/engine/output_file.h"
#include "manager/engine/plan_text.h"
#include "manager/engine/split_operation.h"
#include "manager/engine/split_plan.h"
#include "manager/engine/target_names.h"
#include "manager/notes/messages.h"
#include "manager/notes/real_source.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

void PrintLine(std::FILE* stream, const QString& text) {
  std::fprintf(stream, "%s\n", text.toUtf8().constData());
}

// A text of the file made safe for a terminal.
QString Printable(QString text) {
  // Each control character becomes one space, so the length stays the same. An escape byte in a
  // title thus cannot start a terminal sequence: ESC followed by "[2J" prints as " [2J".
  for (QChar& c : text)
    if (c.category() == QChar::Other_Control) c = u' ';
  return text;
}

}  // namespace

bool IsRealSource(const QString& path) { return IsRealSourceFile(path); }

int RunRealTree(const QString& path, bool json, std::FILE* out, std::FILE* err) {
  RealSource source;
  QString error;
  if (!ReadRealSource(path, &source, &error)) {
    PrintLine(err, error);
    return 1;
  }
  std::vector<RealTreeLine> lines = RealTreeLines(source);
  // Done before the choice of format, so the JSON carries the same cleaned texts as the listing.
  for (RealTreeLine& line : lines) {
    line.text = Printable(line.text);
    line.path = Printable(line.path);
  }
  if (json) {
    QJsonArray items;
    for (const RealTreeLine& line : lines)
      items.append(QJsonObject{{QStringLiteral("depth"), line.depth},
                               {QStringLiteral("text"), line.text},
                               {QStringLiteral("path"), line.path},
                               {QStringLiteral("kind"), line.kind},
                               {QStringLiteral("noteId"), static_cast<qint64>(line.noteId)}});
    const QByteArray bytes = QJsonDocument(items).toJson(QJsonDocument::Indented);
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), out);
    return 0;
  }
  for (const RealTreeLine& line : lines) {
    // Two spaces per level: a line at depth 2 starts after four.
    QString text = QString(2 * line.depth, u' ') + line.text;
    // Other kinds of line get no tag; the JSON states the kind for all of them.
    if (line.kind == QLatin1String("view") || line.kind == QLatin1String("folder"))
      text += QStringLiteral("  [") + line.kind + u']';
    PrintLine(out, text);
  }
  return 0;
}

// Both refusals come before the source is read, so they cost no time on a large file. The folder
// test is first: a request that needs to know which folder holds a document is refused even with
// --plan.
int RunRealSplit(const SplitArgs& args, std::FILE* out, std::FILE* err) {
  if (NeedsFolderMembership(SplitOptionsOf(args), !args.folders.isEmpty())) {
    PrintLine(err, Translated(kMsgRealSplitNeedsFolders).arg(args.source));
    return 1;
  }
  if (!args.planOnly) {
    PrintLine(err, Translated(kMsgRealSplitNotRead).arg(args.source));
    return 1;
  }
  RealSource source;
  QString error;
  if (!ReadRealSource(args.source, &source, &error)) {
    PrintLine(err, error);
    return 1;
  }
  SplitRequest request;
  request.options = SplitOptionsOf(args);
  // The documents are moved out of `source`, which spares a copy of the list; after this call
  // `source.documents` must not be relied on.
  const SplitPlan plan =
      PlanSummaries(request, PlanEstimateFor(SampleDatabasePath()), std::move(source.documents),
                    Printable(source.title), kMsgRealPlanRow);
  // Worked out once and passed to both the table and the JSON, so the two name the same files.
  const QStringList paths = PlannedPaths(plan, args.targetFolder);
  for (const QString& line : PlanLines(plan, paths)) PrintLine(out, line);
  // The plan is already printed at this point; a failed JSON file changes the exit code but takes
  // nothing back.
  if (!args.jsonPath.isEmpty() && !WriteOutputFile(args.jsonPath, PlanJson(plan, paths), error)) {
    PrintLine(err, error);
    return 1;
  }
  return 0;
}

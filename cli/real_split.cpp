#include "cli/real_split.h"

#include "manager/engine/file_system.h"
#include "manager/engine/output_file.h"
#include "manager/engine/plan_text.h"
#include "manager/engine/split_plan.h"
#include "manager/engine/target_names.h"
#include "manager/notes/messages.h"
#include "manager/notes/real_source.h"
#include "platform/odsfile/ods_file.h"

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
  for (QChar& c : text)
    if (c.category() == QChar::Other_Control) c = u' ';
  return text;
}

struct TreeLine {
  int depth = 0;
  QString text;
  QString path;  // levels joined by "\"
  QString kind;  // "view", "folder", or "level" for a level that is neither
  uint32_t noteId = 0;
};

// The views and folders as a tree: each name's levels by its backslashes, a level shared
// by several names shown once.
std::vector<TreeLine> TreeLines(const RealSource& source) {
  struct Named {
    QStringList levels;
    const vq::ods::OdsView* view;
  };
  std::vector<Named> named;
  for (const vq::ods::OdsView& view : source.views) {
    QStringList levels = QString::fromStdString(view.name).split(u'\\');
    for (QString& level : levels) level = level.trimmed();
    named.push_back({levels, &view});
  }
  std::stable_sort(named.begin(), named.end(),
                   [](const Named& a, const Named& b) { return a.levels < b.levels; });
  std::vector<TreeLine> lines{{0, Printable(source.title), QString(), QStringLiteral("database"), 0}};
  QStringList open;  // the levels of the last line
  for (const Named& n : named) {
    qsizetype shared = 0;
    while (shared < open.size() && shared < n.levels.size() - 1 && open[shared] == n.levels[shared])
      ++shared;
    for (qsizetype level = shared; level < n.levels.size(); ++level) {
      const bool last = level == n.levels.size() - 1;
      const QString kind = !last ? QStringLiteral("level")
                           : n.view->folder ? QStringLiteral("folder")
                                            : QStringLiteral("view");
      lines.push_back({static_cast<int>(level) + 1, Printable(n.levels[level]),
                       Printable(n.levels.mid(0, level + 1).join(u'\\')), kind,
                       last ? n.view->noteId : 0});
    }
    open = n.levels;
  }
  return lines;
}

}  // namespace

bool IsRealSource(const QString& path) {
  return vq::ods::IsOdsFile(QFile::encodeName(path).toStdString());
}

int RunRealTree(const QString& path, bool json, std::FILE* out, std::FILE* err) {
  RealSource source;
  QString error;
  if (!ReadRealSource(path, &source, &error)) {
    PrintLine(err, error);
    return 1;
  }
  const std::vector<TreeLine> lines = TreeLines(source);
  if (json) {
    QJsonArray items;
    for (const TreeLine& line : lines)
      items.append(QJsonObject{{QStringLiteral("depth"), line.depth},
                               {QStringLiteral("text"), line.text},
                               {QStringLiteral("path"), line.path},
                               {QStringLiteral("kind"), line.kind},
                               {QStringLiteral("noteId"), static_cast<qint64>(line.noteId)}});
    const QByteArray bytes = QJsonDocument(items).toJson(QJsonDocument::Indented);
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), out);
    return 0;
  }
  for (const TreeLine& line : lines) {
    QString text = QString(2 * line.depth, u' ') + line.text;
    if (line.kind == QLatin1String("view") || line.kind == QLatin1String("folder"))
      text += QStringLiteral("  [") + line.kind + u']';
    PrintLine(out, text);
  }
  return 0;
}

int RunRealSplit(const SplitArgs& args, std::FILE* out, std::FILE* err) {
  if (args.operation == SPLIT_FOLDERS_SINGLE || args.operation == SPLIT_FOLDERS_MULTIPLE ||
      !args.folders.isEmpty() || args.copyPerFolder) {
    PrintLine(err, QString(kMsgRealSplitNeedsFolders).arg(args.source));
    return 1;
  }
  if (!args.planOnly) {
    PrintLine(err, QString(kMsgRealSplitNotRead).arg(args.source));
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
  const SplitPlan plan =
      PlanSummaries(request, PlanEstimateFor(SampleDatabasePath()), std::move(source.documents),
                    Printable(source.title), kMsgRealPlanRow);
  const QStringList paths = PlannedPaths(plan, args.targetFolder);
  for (const QString& line : PlanLines(plan, paths)) PrintLine(out, line);
  if (!args.jsonPath.isEmpty() && !WriteOutputFile(args.jsonPath, PlanJson(plan, paths), error)) {
    PrintLine(err, error);
    return 1;
  }
  return 0;
}

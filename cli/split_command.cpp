#include "cli/split_command.h"

#include "cli/console_frontend.h"
#include "cli/split_args.h"
#include "cli/split_output.h"
#include "manager/engine/file_system.h"
#include "manager/engine/split_thread.h"
#include "manager/engine/status_rows.h"
#include "manager/notes/folder_tree_checks.h"
#include "manager/notes/folder_tree_paths.h"
#include "manager/notes/memory_folder_tree.h"
#include "manager/notes/notes_session.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QPointer>
#include <QTimer>

#include <atomic>
#include <csignal>
#include <memory>
#include <unistd.h>

namespace {

std::atomic<bool> g_interrupted{false};
static_assert(std::atomic<bool>::is_always_lock_free);

extern "C" void OnInterrupt(int) { g_interrupted.store(true); }

// Ctrl+C during a run answers the stop question with Yes.
class InterruptGuard {
 public:
  InterruptGuard() {
    g_interrupted = false;
    struct sigaction action {};
    action.sa_handler = OnInterrupt;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, &previous_);
  }
  ~InterruptGuard() { sigaction(SIGINT, &previous_, nullptr); }
  InterruptGuard(const InterruptGuard&) = delete;
  InterruptGuard& operator=(const InterruptGuard&) = delete;

 private:
  struct sigaction previous_ {};
};

// Receives the engine's end message in place of the status page.
class SplitNotifier : public QObject {
 public:
  explicit SplitNotifier(QEventLoop& loop) : loop_(loop) {}

 protected:
  bool event(QEvent* e) override {
    if (e->type() != kSplitFinishedEvent) return QObject::event(e);
    loop_.quit();
    return true;
  }

 private:
  QEventLoop& loop_;
};

void PrintLine(std::FILE* stream, const QString& text) {
  std::fprintf(stream, "%s\n", text.toUtf8().constData());
}

QString DisplayPathOf(const IFolderTree& tree, TreeItem item) {
  return GetItemPath(tree, item).replace(FOLDER_PATH_SEPARATOR, QStringLiteral("\\"));
}

void CollectByPath(const IFolderTree& tree, TreeItem item, const QString& path, QList<TreeItem>& found) {
  for (TreeItem c = tree.GetChild(item); c != TREEITEM_NULL; c = tree.GetNextSibling(c)) {
    if (DisplayPathOf(tree, c) == path) found.append(c);
    CollectByPath(tree, c, path, found);
  }
}

// Ticks what the arguments name; every item when they name nothing, as the
// operation page does on arrival. False (and `error`) for an unknown path.
bool TickFolders(IFolderTree& tree, const SplitArgs& args, QString& error) {
  const TreeItem root = tree.GetRoot();
  if (root == TREEITEM_NULL) return true;
  const bool all = args.folders.isEmpty();
  tree.SetCheck(root, all);
  SetCheckBelow(tree, root, all);
  for (const QString& path : args.folders) {
    QList<TreeItem> items;
    CollectByPath(tree, root, path, items);
    if (items.isEmpty()) {
      error = QStringLiteral("No folder \"%1\" in the source database (see quendra-split --tree).").arg(path);
      return false;
    }
    for (TreeItem item : items) {
      tree.SetCheck(item, true);
      if (args.subFolders) SetCheckBelow(tree, item, true);
    }
  }
  return true;
}

// The operation page's checks, in its order, after the folder tree is filled.
bool CheckSplitInput(const SplitArgs& args, const IFolderTree& tree, LNNotesSession& session, QString& error) {
  if (args.targetFolder.trimmed().isEmpty()) {
    error = QStringLiteral("Please select the folder path.");
    return false;
  }
  const TreeItem root = tree.GetRoot();
  if (root == TREEITEM_NULL || !AnyCheckedBelow(tree, root)) {
    error = QStringLiteral("Please select at least one folder from folder list.");
    return false;
  }
  if (args.operation == SPLIT_BY_SIZE) {
    if (args.sizeLimit <= 0) {
      error = QStringLiteral("Please enter NSF File size.");
      return false;
    }
    if (args.sizeLimit >= GetFileSize64(args.source)) {
      error = QStringLiteral("Split size must be less than selected NSF size.");
      return false;
    }
  }
  const QString sample = GetAppDirectory() + QStringLiteral("/VelmoraSample.nsf");
  if (!QFileInfo::exists(sample)) {
    error = QStringLiteral("Sample File dosen't exist please reinstall the software.");
    return false;
  }
  QString openError;
  auto probe = std::make_unique<CVelmoraNSFFileManager>(&session);
  const bool opened = probe->OpenDatabase(sample, openError);
  probe->CloseDatabase();
  probe.reset();
  if (!opened) {
    error = openError;
    return false;
  }
  return true;
}

}  // namespace

int RunSplitCommand(const QStringList& words, std::FILE* out, std::FILE* err) {
  SplitArgs args;
  QString error;
  switch (ParseSplitArgs(words, args, error)) {
    case ParseResult::Ok:
      break;
    case ParseResult::Refused:
      PrintLine(err, error);
      return kSplitExitRefused;
    case ParseResult::Usage:
      PrintLine(err, QStringLiteral("quendra-split: ") + error);
      PrintLine(err, QStringLiteral("Try quendra-split --help."));
      return kSplitExitUsage;
  }
  // A relative target folder means one below the current directory here, not
  // one beside the program.
  if (!args.targetFolder.trimmed().isEmpty()) {
    args.targetFolder = QDir::cleanPath(QDir::current().absoluteFilePath(args.targetFolder));
  }

  CNotesSessionContext context;
  if (!InitNotesSession(context, error)) {
    PrintLine(err, error);
    return kSplitExitRefused;
  }
  auto source = std::make_unique<CVelmoraNSFFileManager>(&context.m_session);
  CMemoryFolderTree tree;
  CStatusGridModel grid(StatusColumnTitles());
  grid.SetGroupColumn(STATUS_COL_NSF_NAME);
  int exitCode = kSplitExitDone;
  SplitRunSummary summary;
  summary.operationText = OperationText(args.operation);
  summary.source = QFileInfo(args.source).absoluteFilePath();  // as the status page shows it
  summary.targetFolder = args.targetFolder;

  if (!source->OpenDatabase(args.source, error)) {
    PrintLine(err, error);
    exitCode = kSplitExitRefused;
  } else {
    QString fillError;  // not shown, as in the manager
    source->FillFolderTree(fillError, tree);
    if (!TickFolders(tree, args, error) || !CheckSplitInput(args, tree, context.m_session, error)) {
      PrintLine(err, error);
      exitCode = kSplitExitRefused;
    }
  }

  if (exitCode == kSplitExitDone) {
    SplitDateRangeList dateRanges;
    for (ST_SPLIT_DATE_RANGE& range : args.dateRanges) dateRanges.append(&range);
    SplitYearRangeList yearRanges;
    for (ST_SPLIT_YEAR_RANGE& range : args.yearRanges) yearRanges.append(&range);
    ST_SPLIT_OPTIONS options;
    options.sourcePath = args.source;
    options.targetFolder = args.targetFolder;
    options.operation = args.operation;
    options.sizeLimit = args.sizeLimit;
    options.sourceFileName = QFileInfo(args.source).fileName();
    options.dateRanges = args.operation == SPLIT_BY_DATE ? &dateRanges : nullptr;
    options.yearRanges = args.operation == SPLIT_BY_YEAR ? &yearRanges : nullptr;

    const bool terminal = !args.quiet && isatty(fileno(err)) != 0;
    CConsoleFrontEnd console(terminal ? err : nullptr, err);
    QEventLoop loop;
    SplitNotifier notifier(loop);
    InterruptGuard interrupts;

    QPointer<CThreadSplitPST> thread = new CThreadSplitPST;
    thread->CreateSplitDialog();
    CDlgSplitThread* dialog = thread->GetSplitDialog();
    ST_SPLIT_JOB& job = dialog->m_job;
    job.source = source.get();
    job.options = &options;
    job.folderTree = &tree;
    job.targetFolder = args.targetFolder;
    job.progress = &console;
    job.statusText = &console;
    job.statusGrid = &grid;
    job.messages = &console;
    job.notifyWindow = &notifier;
    const std::shared_ptr<std::atomic<std::int32_t>> runState = dialog->m_nState;

    QTimer interruptPoll;
    QObject::connect(&interruptPoll, &QTimer::timeout, [&] {
      if (g_interrupted.load()) runState->store(SPLIT_STOP);
    });
    interruptPoll.start(50);
    thread->ResumeThread();
    loop.exec();
    interruptPoll.stop();
    delete thread.data();  // waits for the thread's end
    console.EndProgress();

    summary.stopped = runState->load() == SPLIT_STOP;
    // The engine shows a message only for a failure (a target it could not
    // create): the run did not do what was asked.
    const bool failed = !console.Messages().isEmpty();
    if (!args.quiet) {
      PrintStatusTable(grid, out);
      if (summary.stopped) {
        PrintLine(out, QString::fromLatin1(kStatusStopped));
      } else if (!failed) {
        PrintLine(out, QStringLiteral("Process completed successfully."));
      }
    }
    if (failed) exitCode = kSplitExitRefused;
    if (!args.jsonPath.isEmpty() && !WriteSplitJson(args.jsonPath, summary, grid)) {
      PrintLine(err, QStringLiteral("Cannot write \"%1\".").arg(args.jsonPath));
      exitCode = kSplitExitRefused;
    }
    if (!args.reportPath.isEmpty() && !WriteSplitReport(args.reportPath, summary, grid)) {
      PrintLine(err, QStringLiteral("Cannot write \"%1\".").arg(args.reportPath));
      exitCode = kSplitExitRefused;
    }
    if (summary.stopped) exitCode = kSplitExitStopped;
  }

  source->CloseDatabase();
  source.reset();
  EndNotesSession(context);
  return exitCode;
}

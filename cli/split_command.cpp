#include "cli/split_command.h"

#include "cli/console_frontend.h"
#include "cli/real_split.h"
#include "cli/split_args.h"
#include "cli/split_output.h"
#include "cli/terminal_text.h"
#include "manager/engine/file_system.h"
#include "manager/engine/output_file.h"
#include "manager/engine/output_path_check.h"
#include "manager/engine/plan_text.h"
#include "manager/engine/split_input.h"
#include "manager/engine/split_plan.h"
#include "manager/engine/split_worker.h"
#include "manager/engine/status_rows.h"
#include "manager/notes/folder_tree_checks.h"
#include "manager/notes/folder_tree_paths.h"
#include "manager/notes/folder_tree_walk.h"
#include "manager/notes/memory_folder_tree.h"
#include "manager/notes/messages.h"
#include "manager/notes/notes_session.h"
#include "manager/notes/nsf_file_manager.h"

#include <QDir>
#include <QFileInfo>

#include <unistd.h>
#include <array>
#include <atomic>
#include <csignal>
#include <memory>

namespace {

std::atomic<bool> g_interrupted{false};
// The running split's stop state: Ctrl+C reaches it at once, so the run
// stops before its next document.
std::atomic<std::atomic<std::int32_t>*> g_runState{nullptr};
static_assert(std::atomic<bool>::is_always_lock_free);
static_assert(std::atomic<std::atomic<std::int32_t>*>::is_always_lock_free);
static_assert(std::atomic<std::int32_t>::is_always_lock_free);

extern "C" void OnInterrupt(int) {
  g_interrupted.store(true);
  if (std::atomic<std::int32_t>* state = g_runState.load()) state->store(RUN_STATE_STOP);
}

// Ctrl+C, and the end of a session or a service (SIGHUP, SIGTERM): each
// stops the run cleanly, never mid-write.
constexpr std::array<int, 3> kStopSignals = {SIGINT, SIGTERM, SIGHUP};

void CatchInterrupt(std::array<struct sigaction, kStopSignals.size()>* previous) {
  struct sigaction action {};
  action.sa_handler = OnInterrupt;
  sigemptyset(&action.sa_mask);
  for (std::size_t i = 0; i < kStopSignals.size(); ++i)
    sigaction(kStopSignals[i], &action, previous != nullptr ? &(*previous)[i] : nullptr);
}

// A stop signal during a run answers the stop question with Yes.
class InterruptGuard {
 public:
  InterruptGuard() { CatchInterrupt(&previous_); }
  ~InterruptGuard() {
    for (std::size_t i = 0; i < kStopSignals.size(); ++i)
      sigaction(kStopSignals[i], &previous_[i], nullptr);
  }
  InterruptGuard(const InterruptGuard&) = delete;
  InterruptGuard& operator=(const InterruptGuard&) = delete;

 private:
  std::array<struct sigaction, kStopSignals.size()> previous_{};
};

void PrintLine(std::FILE* stream, const QString& text) {
  std::fprintf(stream, "%s\n", TerminalText(text, true).toUtf8().constData());
}

void CollectByPath(const IFolderTree& tree, TreeItem item, const QString& path, QList<TreeItem>& found) {
  WalkFolderTree(tree, item, [&](TreeItem c, int) {
    if (GetItemDisplayPath(tree, c) == path) found.append(c);
    return true;
  });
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

// What one command works on, from the parsed words to the report.
struct SplitCommand {
  SplitArgs args;
  CNotesSessionContext context;
  std::unique_ptr<CVelmoraNSFFileManager> source;
  CMemoryFolderTree tree;
  CStatusGridModel grid{StatusColumnTitles()};
  SplitRunSummary summary;
  SplitResult result;
  bool failed = false;  // the engine showed a message: a target it could not create
};

// Refuses, before anything is made, a report or JSON path that would take
// the place of the source, a target or another database.
bool CheckOutputPaths(const SplitArgs& args, QString& error) {
  for (const QString& path : {args.reportPath, args.jsonPath}) {
    if (!path.isEmpty() && (!CheckReportOutputPath(path, args.source, args.targetFolder, error) ||
                            !CheckOutputPlace(path, args.targetFolder, error)))
      return false;
  }
  return CheckOutputPathsDiffer(args.jsonPath, args.reportPath, error);
}

// The target files the rows name: what an output file written now must not replace.
QStringList MadeTargets(const CStatusGridModel& grid) {
  QStringList targets;
  for (StatusRow row : grid.GetRows()) {
    const QString path = grid.GetCellValue(row, STATUS_COL_NSF_NAME).toString();
    if (!path.isEmpty() && !targets.contains(path)) targets.append(path);
  }
  return targets;
}

// Parse: the words into `command.args`. kSplitExitDone when they are usable.
int Parse(const QStringList& words, SplitCommand& command, std::FILE* err) {
  QString error;
  switch (ParseSplitArgs(words, command.args, error)) {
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
  SplitArgs& args = command.args;
  if (!args.targetFolder.trimmed().isEmpty()) {
    args.targetFolder = QDir::cleanPath(QDir::current().absoluteFilePath(args.targetFolder));
  }
  return kSplitExitDone;
}

// Open and tick: the session, the source, its folder tree ticked as asked.
bool OpenAndTick(SplitCommand& command, QString& error) {
  if (!InitNotesSession(command.context, error)) return false;
  command.source = std::make_unique<CVelmoraNSFFileManager>(&command.context.m_session);
  if (!command.source->OpenDatabase(command.args.source, error)) return false;
  QString fillError;
  command.source->FillFolderTree(fillError, command.tree);
  for (const QString& note : command.source->FillNotes()) PrintLine(stderr, note);
  if (command.tree.GetRoot() == TREEITEM_NULL) {
    error = QString(kMsgFolderFillFailed).arg(command.args.source, fillError);
    return false;
  }
  return TickFolders(command.tree, command.args, error);
}

// Check: the operation page's checks, in its order.
bool Check(SplitCommand& command, QString& error) {
  SplitInput input;
  input.targetFolder = command.args.targetFolder;
  input.folderTree = &command.tree;
  input.operation = command.args.operation.value_or(SplitOperation::BySize);
  input.sizeLimit = command.args.sizeLimit;
  input.sourceSize = GetFileSize64(command.args.source);
  input.samplePath = SampleDatabasePath();
  return CheckSplitInput(input, command.context.m_session, error) == INPUT_ACCEPTED;
}

// The request, as the status page fills it: the options and the ticked tree.
SplitRequest MakeRequest(const SplitCommand& command) {
  SplitRequest request;
  request.options = SplitOptionsOf(command.args);
  request.folders = TakeFolderTreeSnapshot(command.tree);
  return request;
}

// Plan: the files the split would make, printed; nothing is made.
int PrintPlan(const SplitCommand& command, std::FILE* out, std::FILE* err) {
  const SplitRequest request = MakeRequest(command);
  SplitPlan plan;
  QString error;
  if (!PlanSplit(request, *command.source, PlanEstimateFor(SampleDatabasePath()), &plan, error)) {
    PrintLine(err, error);
    return kSplitExitRefused;
  }
  const QStringList paths = PlannedPaths(plan, command.args.targetFolder);
  for (const QString& line : PlanLines(plan, paths)) PrintLine(out, line);
  if (!command.args.jsonPath.isEmpty() &&
      !WriteOutputFile(command.args.jsonPath, PlanJson(plan, paths), error)) {
    PrintLine(err, error);
    return kSplitExitRefused;
  }
  return kSplitExitDone;
}

// Run: the split on its worker, as the status page runs it, the console in
// place of its controls. A stop signal answers the stop question.
void Run(SplitCommand& command, std::FILE* err) {
  const bool terminal = !command.args.quiet && isatty(fileno(err)) != 0;
  CConsoleFrontEnd console(terminal ? err : nullptr, err);
  SplitFrontEnd frontEnd;
  frontEnd.progress = &console;
  frontEnd.statusText = &console;
  frontEnd.statusGrid = &command.grid;
  frontEnd.messages = &console;
  InterruptGuard interrupts;
  CThreadSplitPST worker(MakeRequest(command), *command.source, frontEnd, nullptr);
  const std::shared_ptr<std::atomic<std::int32_t>> runState = worker.SharedStopState();
  g_runState.store(runState.get());
  // A signal that came before the state was reachable.
  if (g_interrupted.load()) worker.SetStopState(RUN_STATE_STOP);
  worker.Start();
  worker.wait();
  g_runState.store(nullptr);
  command.result = worker.Result();
  command.summary.stopped = command.result.stopped;
  command.summary.targetFolderUsed = command.result.targetFolderUsed;
  command.summary.notInAnyTarget = command.result.outcome.notInAnyTarget;
  command.summary.sourceDocuments = command.result.outcome.sourceDocuments;
  command.summary.failedItems = command.result.outcome.failedItems;
  command.summary.run = command.result.run;
  command.summary.continued = command.result.continuation.continued;
  console.EndProgress();
  // The engine shows a message only for a failure: the run did not do what was asked.
  command.failed = !console.Messages().isEmpty();
}

// The JSON and the HTML report asked for; false when one could not be written (said on `err`).
bool WriteOutputs(const SplitCommand& command, std::FILE* err) {
  const SplitArgs& args = command.args;
  // Checked again where written: a link may lead elsewhere now that the run made its files.
  const QStringList targets = MadeTargets(command.grid);
  bool written = true;
  QString error;
  if (!args.jsonPath.isEmpty() &&
      (!CheckOutputPathAfterRun(args.jsonPath, targets, error) ||
       !WriteSplitJson(args.jsonPath, command.summary, command.grid, error))) {
    PrintLine(err, error);
    written = false;
  }
  if (!args.reportPath.isEmpty() &&
      (!CheckOutputPathAfterRun(args.reportPath, targets, error) ||
       !WriteSplitReport(args.reportPath, command.summary, command.grid, error))) {
    PrintLine(err, error);
    written = false;
  }
  return written;
}

// Report: the table and the end message, the JSON and the HTML report.
int Report(const SplitCommand& command, std::FILE* out, std::FILE* err) {
  const SplitArgs& args = command.args;
  const SplitRunSummary& summary = command.summary;
  const SplitRunOutcome& outcome = command.result.outcome;
  int exitCode = kSplitExitDone;
  if (outcome.firstTargetFailed) {
    exitCode = kSplitExitRefused;
  } else if (HasFailures(outcome) || command.failed) {
    exitCode = kSplitExitFailures;
  }
  if (!args.quiet) {
    PrintStatusTable(command.grid, out);
    if (const QString line = NotInAnyTargetText(outcome); !line.isEmpty()) PrintLine(out, line);
    // The run's start failed: the engine's message said so, and no end follows.
    if (!outcome.firstTargetFailed) PrintLine(out, SplitEndMessage(summary.stopped, outcome));
    if (const QString line = ContinuationText(command.result.continuation); !line.isEmpty())
      PrintLine(out, line);
  }
  if (!summary.targetFolderUsed.isEmpty()) {
    PrintLine(args.quiet ? err : out,
              QString(kMsgTargetFolderRenamed).arg(summary.targetFolder, summary.targetFolderUsed));
  }
  if (!WriteOutputs(command, err)) exitCode = kSplitExitRefused;
  return summary.stopped ? kSplitExitStopped : exitCode;
}

// Closes the source and ends the session, in that order.
void Close(SplitCommand& command) {
  if (command.source) command.source->CloseDatabase();
  command.source.reset();
  EndNotesSession(command.context);
}

}  // namespace

void CatchEarlyInterrupts() { CatchInterrupt(nullptr); }

int RunSplitCommand(const QStringList& words, std::FILE* out, std::FILE* err) {
  SplitCommand command;
  if (const int parsed = Parse(words, command, err); parsed != kSplitExitDone) return parsed;
  command.grid.SetGroupColumn(STATUS_COL_NSF_NAME);
  command.summary.operationText = OperationText(command.args.operation.value_or(SplitOperation::BySize));
  command.summary.source =
      QFileInfo(command.args.source).absoluteFilePath();  // as the status page shows it
  command.summary.targetFolder = command.args.targetFolder;

  QString error;
  if (!CheckOutputPaths(command.args, error)) {
    PrintLine(err, error);
    return kSplitExitRefused;
  }
  if (IsRealSource(command.args.source)) return RunRealSplit(command.args, out, err);
  const bool ready = OpenAndTick(command, error) && Check(command, error);
  // Ctrl+C before the run: nothing was made, and the files asked for say so.
  if (g_interrupted.load()) {
    Close(command);
    command.summary.stopped = true;
    WriteOutputs(command, err);
    return kSplitExitStopped;
  }
  if (!ready) {
    PrintLine(err, error);
    Close(command);
    return kSplitExitRefused;
  }
  if (command.args.planOnly) {
    const int exitCode = PrintPlan(command, out, err);
    Close(command);
    return exitCode;
  }
  Run(command, err);
  const int exitCode = Report(command, out, err);
  Close(command);
  return exitCode;
}

#include "manager/engine/split_run.h"

#include "manager/engine/file_system.h"
#include "manager/notes/message_pump.h"
#include "manager/notes/messages.h"
#include "manager/notes/notes_guard.h"

#include <QFileInfo>

#include <algorithm>
#include <chrono>
#include <thread>

SplitResult RunSplit(const SplitRequest& request, CVelmoraNSFFileManager& source,
                     const SplitFrontEnd& frontEnd, const std::atomic<std::int32_t>& state) {
  // The run keeps references to the request and the state, so both must stay alive until Run
  // returns.
  CDlgSplitThread run(request, source, frontEnd, state);
  return run.Run();
}

CDlgSplitThread::CDlgSplitThread(const SplitRequest& request, CVelmoraNSFFileManager& source,
                                 const SplitFrontEnd& frontEnd,
                                 const std::atomic<std::int32_t>& state)
    : request_(request),
      frontEnd_(frontEnd),
      state_(state),
      source_(&source),
      target_(source.m_pSession,
              request.samplePath.isEmpty() ? SampleDatabasePath() : request.samplePath),
      rows_(frontEnd.statusGrid),
      // A file holds one copy of a document, filed into each folder: by
      // default, and with copyPerFolder and oneCopy.
      copier_(target_, source_, rows_, result_.outcome,
              request.options.oneCopy || !request.options.copyPerFolder),
      progress_(frontEnd.progress),
      book_(request),
      writer_(request, *this, frontEnd.statusText, target_, copier_, source_, rows_, progress_,
              result_, book_) {
  // By default the parts look like their source: its designs, its documents' IDs (each
  // stored once per file). One copy per folder makes folders and new IDs as it always did.
  copier_.CopyDesigns(!request.options.copyPerFolder);
  target_.KeepSourceUnids(!request.options.copyPerFolder);
}

CDlgSplitThread::~CDlgSplitThread() = default;

SplitResult CDlgSplitThread::Run() {
  const auto started = std::chrono::steady_clock::now();
  Walk();
  Finish();
  SummarizeFiles();
  // Only once the last file is closed: a kill before leaves a run that is continued.
  if (writer_.WroteWhole() && !result_.stopped) book_.End();
  result_.run.milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(
                                 std::chrono::steady_clock::now() - started)
                                 .count();
  return result_;
}

void CDlgSplitThread::SummarizeFiles() {
  for (SplitFileSummary& file : result_.run.files) {
    file.bytes = std::max<std::int64_t>(0, GetFileSize64(file.path));
    CVelmoraNSFFileManager made(target_.Session());
    QString dropped;  // a file that no longer opens counts no documents
    if (!made.OpenDatabase(file.path, dropped)) continue;
    LNINT64 count = 0;
    if (NotesGuard(dropped, [&] { return made.m_database.GetDocumentCount(&count); }))
      file.documents = count;
    made.CloseDatabase();
  }
}

void CDlgSplitThread::Finish() {
  WaitWhilePaused();
  rows_.Finish(state_.load());
  progress_.End();
  result_.stopped = state_.load() == RUN_STATE_STOP;
  if (result_.stopped) progress_.ClearPace();
}

void CDlgSplitThread::Walk() {
  // Counted first: the end says how many of these reached no target file.
  result_.outcome.sourceDocuments = source_.DocumentCount();
  const QString title = source_.Title();
  if (source_.IsOpen()) target_.SetAcl(source_.Acl());
  // The plan is read under the same read snapshot the copies are made from.
  source_.SetBulkRead(true);
  SplitPlan plan;
  QString errorText;
  if (!MakePlan(plan, errorText)) {
    source_.SetBulkRead(false);
    result_.outcome.firstTargetFailed = true;
    Tell(errorText);
  } else {
    writer_.Prepare(PlanEstimateFor(target_.SamplePath()), title);
    book_.Load();
    writer_.Write(plan);
    copier_.Commit();
    target_.Close();
    source_.SetBulkRead(false);
  }
  if (result_.outcome.sourceDocuments >= 0) {
    result_.outcome.notInAnyTarget =
        std::max<std::int64_t>(0, result_.outcome.sourceDocuments - copier_.CopiedDocuments());
  }
}

bool CDlgSplitThread::MakePlan(SplitPlan& plan, QString& errorText) {
  if (!QFileInfo::exists(target_.SamplePath())) {
    errorText = kMsgSampleMissing;
    return false;
  }
  if (!source_.IsOpen()) return true;
  // A stop while planning ends the run before its first file.
  return PlanSplit(request_, source_.Source(), PlanEstimateFor(target_.SamplePath()), &plan, errorText,
                   [this] { return state_.load() == RUN_STATE_STOP; });
}

std::int32_t CDlgSplitThread::CheckRunState() {
  if (state_.load() != RUN_STATE_RUNNING) {
    copier_.Commit();
    source_.LetGo();
  }
  const std::int32_t state = WaitWhilePaused();
  return source_.HeldElsewhere() ? RUN_STATE_STOP : state;
}

bool CDlgSplitThread::Running() const { return state_.load() == RUN_STATE_RUNNING; }

void CDlgSplitThread::Tell(const QString& text) {
  if (frontEnd_.messages == nullptr) return;
  // Another program may write the source while the user reads this.
  copier_.Commit();
  source_.LetGo();
  progress_.Pause();
  frontEnd_.messages->ShowMessage(text);
  progress_.Resume();
}

std::int32_t CDlgSplitThread::WaitWhilePaused() {
  int counter = 0;
  if (state_.load() == RUN_STATE_PAUSED) progress_.Pause();
  while (state_.load() == RUN_STATE_PAUSED) {
    if (++counter == 5) {
      counter = 0;
      PumpWaitingMessages();
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  progress_.Resume();
  return state_.load();
}

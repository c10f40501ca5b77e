#include "manager/engine/split_run.h"

#include "manager/engine/file_system.h"
#include "manager/notes/message_pump.h"
#include "manager/notes/messages.h"

#include <QFileInfo>

#include <algorithm>
#include <chrono>
#include <thread>

SplitResult RunSplit(const SplitRequest& request, CVelmoraNSFFileManager& source,
                     const SplitFrontEnd& frontEnd, const std::atomic<std::int32_t>& state) {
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
      writer_(request, *this, frontEnd.statusText, target_, copier_, source_, rows_, progress_,
              result_) {}

CDlgSplitThread::~CDlgSplitThread() = default;

SplitResult CDlgSplitThread::Run() {
  Walk();
  Finish();
  return result_;
}

void CDlgSplitThread::Finish() {
  WaitWhilePaused();
  rows_.Finish(state_.load());
  progress_.End();
  result_.stopped = state_.load() == RUN_STATE_STOP;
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
  frontEnd_.messages->ShowMessage(text);
}

std::int32_t CDlgSplitThread::WaitWhilePaused() {
  int counter = 0;
  while (state_.load() == RUN_STATE_PAUSED) {
    if (++counter == 5) {
      counter = 0;
      PumpWaitingMessages();
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  return state_.load();
}

// CThreadSplitPST: the one thread a split runs on, for every front end.
//
// The front end fills a SplitRequest on its own thread, constructs the worker
// and calls Start. The worker attaches to Notes, runs the request to its end
// (RunSplit), keeps the result and posts kSplitFinishedEvent to the notify
// object, when there is one. It never waits for the front end's thread,
// except inside a message box the front end shows for it.
//
// Threads: every member function is called on the front end's thread; the run
// state may also be set from any thread or a signal handler (SharedStopState).
// The source and the front end's outputs must outlive the worker's run; the
// destructor waits for it, so a front end going away first sets the stop state.
#pragma once

#include "manager/engine/split_frontend.h"
#include "manager/engine/split_request.h"
#include "manager/notes/run_state.h"

#include <QObject>
#include <QThread>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

class CVelmoraNSFFileManager;

class CThreadSplitPST : public QThread {
  Q_OBJECT

 public:
  // `notify` (may be null) hears kSplitFinishedEvent once the run has ended.
  CThreadSplitPST(SplitRequest request, CVelmoraNSFFileManager& source, const SplitFrontEnd& frontEnd,
               QObject* notify);
  // Waits for the run's end; set the stop state first to make it quick.
  ~CThreadSplitPST() override;

  void Start() { start(QThread::NormalPriority); }
  // True once the run has ended and its result may be read.
  bool HasEnded() const { return ended_.load(); }
  // The run's result; read it once HasEnded (after kSplitFinishedEvent, or wait()).
  const SplitResult& Result() const { return result_; }

  void SetStopState(std::int32_t state) { state_->store(state); }
  std::int32_t GetStopState() const { return state_->load(); }
  // The state itself, for a writer that may outlive this object (a signal handler).
  std::shared_ptr<std::atomic<std::int32_t>> SharedStopState() const { return state_; }

 protected:
  void run() override;

 private:
  const SplitRequest request_;
  CVelmoraNSFFileManager& source_;
  const SplitFrontEnd frontEnd_;
  QObject* notify_;
  std::shared_ptr<std::atomic<std::int32_t>> state_ =
      std::make_shared<std::atomic<std::int32_t>>(RUN_STATE_RUNNING);
  std::atomic<bool> ended_{false};
  SplitResult result_;  // the worker's until ended_, then the front end's
};

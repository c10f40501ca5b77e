/*
 * Runs one split on its own thread and keeps the result for the front end.
 */
#include "manager/engine/split_worker.h"

#include "manager/engine/split_run.h"
#include "manager/notes/notes_session.h"

#include <QCoreApplication>

#include <utility>

CThreadSplitPST::CThreadSplitPST(SplitRequest request, CVelmoraNSFFileManager& source,
                           const SplitFrontEnd& frontEnd, QObject* notify)
    : request_(std::move(request)), source_(source), frontEnd_(frontEnd), notify_(notify) {}

CThreadSplitPST::~CThreadSplitPST() { wait(); }

void CThreadSplitPST::run() {
  {
    // Destroyed at the closing brace, before the end is announced.
    CNotesThreadAttach attach;
    result_ = RunSplit(request_, source_, frontEnd_, *state_);
  }
  // Set after result_, so whoever reads true finds it complete.
  ended_.store(true);
  if (notify_ != nullptr) QCoreApplication::postEvent(notify_, new QEvent(kSplitFinishedEvent));
}

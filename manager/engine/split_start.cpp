/*
 * Prepares a split on the caller's thread and starts it last, since the running thread uses and
 * destroys the dialog.
 */
#include "manager/engine/split_start.h"

std::unique_ptr<CThreadSplitPST> StartSplit(
    const ST_SPLIT_JOB& job, const std::function<void(CDlgSplitThread&)>& beforeResume) {
  auto thread = std::make_unique<CThreadSplitPST>();
  thread->CreateSplitDialog();
  CDlgSplitThread& dialog = *thread->GetSplitDialog();
  dialog.SetJob(job);
  if (beforeResume) beforeResume(dialog);
  thread->ResumeThread();
  return thread;
}

// The tests' way into CDlgSplitThread's internals: the run's parts and the
// engine's steps, for tests that drive one step at a time.
#pragma once

#include "manager/engine/split_run.h"

class CDlgSplitThreadTestAccess {
 public:
  static QString& SamplePath(CDlgSplitThread& r) { return r.target_.samplePath_; }
  static std::unique_ptr<CVelmoraNSFFileManager>& Target(CDlgSplitThread& r) { return r.target_.manager_; }
  static QString& TargetPath(CDlgSplitThread& r) { return r.target_.path_; }
  static QString& DisplayPath(CDlgSplitThread& r) { return r.writer_.displayPath_; }
  static QString& NotesName(CDlgSplitThread& r) { return r.copier_.folder_; }
  static StatusRow CurrentRow(const CDlgSplitThread& r) { return r.rows_.Current(); }
  static StatusRowValues& RowValues(CDlgSplitThread& r) { return r.rows_.MutableValues(); }
  static const SplitResult& Result(const CDlgSplitThread& r) { return r.result_; }
  static void StartRow(CDlgSplitThread& r, const StatusRowValues& values) { r.rows_.Start(values); }
  static void MarkFolderNotCopied(CDlgSplitThread& r, const QString& reason) {
    ++r.result_.outcome.foldersNotCopied;
    r.rows_.EndWithReason(reason);
  }

  // The check before each document of one copy per folder: the part's real
  // size against the limit; a size split past it goes on in a new part.
  static bool CheckTargetSize(CDlgSplitThread& r) {
    r.writer_.sizeRule_ = PartSizeRule(r.request_.options.sizeLimit, PlanEstimate{}, true);
    return r.writer_.MakeRoom(0);
  }
  static void Walk(CDlgSplitThread& r) { r.Walk(); }
  static void FinishCurrentRow(CDlgSplitThread& r) { r.rows_.Finish(r.state_.load()); }
};

// The tests' way into CDlgSplitThread's internals: the run's members and the
// engine's steps, for tests that drive one step at a time.
#pragma once

#include "manager/engine/split_run.h"

// Several members are reached through target_, so a change to that member's layout is absorbed
// here and not in the tests. split_dialog_access.h defines a class of the same name, so a source
// file can include one of the two, not both.
class CDlgSplitThreadTestAccess {
 public:
  static QString& SamplePath(CDlgSplitThread& r) { return r.target_.samplePath_; }
  static std::unique_ptr<CVelmoraNSFFileManager>& Target(CDlgSplitThread& r) { return r.target_.manager_; }
  static QString& TargetPath(CDlgSplitThread& r) { return r.target_.path_; }
  static QString& DisplayPath(CDlgSplitThread& r) { return r.displayPath_; }
  static QString& NotesName(CDlgSplitThread& r) { return r.notesName_; }
  // A copy, unlike the references above: a test can see which row is current but cannot move it.
  static StatusRow CurrentRow(const CDlgSplitThread& r) { return r.m_currentRow; }
  static StatusRowValues& RowValues(CDlgSplitThread& r) { return r.rowValues_; }
  // Read-only, so a test can check the outcome but has to reach it through the steps below.
  static const SplitResult& Result(const CDlgSplitThread& r) { return r.result_; }
  static void StartRow(CDlgSplitThread& r, const StatusRowValues& values) { r.StartRow(values); }
  static void MarkFolderNotCopied(CDlgSplitThread& r, const QString& reason) { r.MarkFolderNotCopied(reason); }

  static bool CheckTargetSize(CDlgSplitThread& r) { return r.CheckTargetSize(); }
  static void ProcessFolder(CDlgSplitThread& r, const FolderSnapshotItem& item) { r.ProcessFolder(item); }
  static void Walk(CDlgSplitThread& r) { r.Walk(); }
  static void FinishCurrentRow(CDlgSplitThread& r) { r.FinishCurrentRow(); }
};

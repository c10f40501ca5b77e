// The tests' way into CDlgSplitThread's internals: the run's members and the
// engine's steps, for tests that drive one step at a time.
#pragma once

#include "manager/engine/split_dialog.h"

class CDlgSplitThreadTestAccess {
 public:
  static QString& SamplePath(CDlgSplitThread& d) { return d.m_strSamplePath; }
  static ST_SPLIT_JOB& Job(CDlgSplitThread& d) { return d.m_job; }
  // Hands out the owning pointer itself, so a test can replace or reset the manager.
  static std::unique_ptr<CVelmoraNSFFileManager>& Target(CDlgSplitThread& d) { return d.m_pTarget; }
  static QString& TargetPath(CDlgSplitThread& d) { return d.m_strTargetPath; }
  static QString& DisplayPath(CDlgSplitThread& d) { return d.displayPath_; }
  static QString& NotesName(CDlgSplitThread& d) { return d.notesName_; }
  static StatusRow& CurrentRow(CDlgSplitThread& d) { return d.m_currentRow; }
  static StatusRowValues& RowValues(CDlgSplitThread& d) { return d.rowValues_; }
  static CStatusRowStyler& Styler(CDlgSplitThread& d) { return d.m_styler; }

  static bool CheckTargetSize(CDlgSplitThread& d) { return d.CheckTargetSize(); }
  static void ProcessFolder(CDlgSplitThread& d, const FolderSnapshotItem& item) {
    d.ProcessFolder(item);
  }
  static void RunSplit(CDlgSplitThread& d) { d.RunSplit(); }
  static void FinishCurrentRow(CDlgSplitThread& d) { d.FinishCurrentRow(); }
};

// CDlgStatusPage: page 2 of the wizard, where the split runs and its rows are shown.
//
// While a split runs the page holds it as an ISplitRun (borrowed; the page's owner of the
// split keeps it alive until the split has ended). SetRunningSplit(split) when it starts and
// SetRunningSplit(nullptr) when it has ended: the page then disables or enables Back and
// Next, and the sheet relabels its third button and tells the frame to update its commands.
#pragma once

#include "manager/wizard/dlgcustum.h"

#include <cstdint>

class ISplitRun;

class CDlgStatusPage : public CDlgCustum {
  Q_OBJECT

 public:
  explicit CDlgStatusPage(CVSMainSheet* sheet);

  // True while the page holds a split that reports itself started.
  bool IsSplitRunning() const;
  // Passes the state to the running split; nothing without one.
  void SetStopState(std::int32_t state);
  void SetRunningSplit(ISplitRun* split);

 private:
  ISplitRun* m_pSplit = nullptr;
};

#include "manager/wizard/statuspage.h"

#include "manager/wizard/mainsheet.h"
#include "manager/wizard/splitrun.h"

#include <QPushButton>

CDlgStatusPage::CDlgStatusPage(CVSMainSheet* sheet) : CDlgCustum(sheet) {
  setObjectName(QStringLiteral("statusPage"));
  setAccessibleName(QStringLiteral("Select Operations"));
}

bool CDlgStatusPage::IsSplitRunning() const { return m_pSplit != nullptr && m_pSplit->IsStarted(); }

void CDlgStatusPage::SetStopState(std::int32_t state) {
  if (m_pSplit != nullptr) m_pSplit->SetStopState(state);
}

void CDlgStatusPage::SetRunningSplit(ISplitRun* split) {
  m_pSplit = split;
  const bool idle = split == nullptr;
  Sheet()->BackButton()->setEnabled(idle);
  Sheet()->NextButton()->setEnabled(idle);
  if (idle) Sheet()->StopButton()->setEnabled(true);
  Sheet()->NotifySplitStateChanged();
}

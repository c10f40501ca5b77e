#include "manager/wizard/statuspage.h"

#include "manager/engine/split_options.h"
#include "manager/engine/split_outcome.h"
#include "manager/engine/split_start.h"
#include "manager/engine/status_rows.h"
#include "manager/notes/messages.h"
#include "manager/notes/run_state.h"
#include "manager/wizard/html_report_export.h"
#include "manager/wizard/mainsheet.h"
#include "manager/wizard/operationpage.h"
#include "manager/wizard/sourcefoldertree.h"
#include "manager/wizard/window_front_end.h"
#include "platform/kit/dialogs.h"
#include "platform/kit/report_grid.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QResizeEvent>

namespace {

// Dialog units of the page's layout, in pixels at the usual 8-point dialog font.
QRect Du(int x, int y, int w, int h) {
  return QRect(x * 3 / 2, y * 13 / 8, w * 3 / 2, h * 13 / 8);
}

// The value texts end this far before the page's right edge.
constexpr int kValueRightGap = 7;

QLabel* MakeLabel(const QString& text, const QRect& rect, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setGeometry(rect);
  label->setAccessibleName(text);
  return label;
}

// A value text, named for screen readers after the label in front of it.
QLabel* MakeValue(const QString& label, const char* objectName, const QRect& rect, QWidget* parent) {
  auto* value = MakeLabel(CDlgStatusPage::kNoValueText, rect, parent);
  value->setObjectName(QLatin1String(objectName));
  value->setAccessibleName(label);
  value->setTextFormat(Qt::PlainText);
  return value;
}

}  // namespace

CDlgStatusPage::CSplitThreadRun::CSplitThreadRun() = default;
CDlgStatusPage::CSplitThreadRun::~CSplitThreadRun() = default;

void CDlgStatusPage::CSplitThreadRun::SetStopState(std::int32_t state) {
  if (thread) thread->SetStopState(state);
}

CDlgStatusPage::CDlgStatusPage(CVSMainSheet* sheet)
    : CDlgCustum(sheet) {
  setObjectName(QStringLiteral("statusPage"));
  setAccessibleName(QStringLiteral("Select Operations"));

  const QString sourceLabel = QStringLiteral("NSF File Name:");
  const QString targetLabel = QStringLiteral("Target Folder:");
  const QString operationLabel = QStringLiteral("Operation Type:");
  MakeLabel(sourceLabel, Du(7, 7, 64, 8), this);
  m_pSourceText = MakeValue(sourceLabel, "sourceText", Du(70, 7, 270, 8), this);
  MakeLabel(targetLabel, Du(7, 19, 64, 8), this);
  m_pTargetText = MakeValue(targetLabel, "targetText", Du(70, 19, 270, 8), this);
  MakeLabel(operationLabel, Du(7, 31, 64, 8), this);
  m_pOperationText = MakeValue(operationLabel, "operationText", Du(70, 31, 270, 8), this);

  m_pGrid = new CReportGrid(QStringLiteral("Status"), this);
  m_pGrid->setObjectName(QStringLiteral("statusGrid"));
  m_pGrid->setGeometry(Du(7, 45, 333, 118));
  const QStringList titles = StatusColumnTitles();
  for (int column = 0; column < STATUS_COLUMN_COUNT; ++column)
    m_pGrid->InsertColumn(titles.at(column), kColumnWidths.at(static_cast<std::size_t>(column)));
  m_pGrid->EnableHeader(true, true);
  m_pGrid->SetGroupColumn(STATUS_COL_NSF_NAME);
  m_pGridRows = std::make_unique<CStatusGridModel>(m_pGrid->Model());

  m_pStatusText = new QLabel(this);
  m_pStatusText->setObjectName(QStringLiteral("statusText"));
  m_pStatusText->setAccessibleName(QStringLiteral("Folder"));
  m_pStatusText->setTextFormat(Qt::PlainText);
  m_pStatusText->setGeometry(Du(7, 170, 260, 8));

  m_pExport = new QPushButton(kExportText, this);
  m_pExport->setObjectName(QStringLiteral("exportReport"));
  m_pExport->setAccessibleName(kExportText);
  m_pExport->setAutoDefault(false);
  m_pExport->setGeometry(Du(275, 167, 65, 14));
  connect(m_pExport, &QPushButton::clicked, this, &CDlgStatusPage::OnExportReport);

  m_pProgress = new QProgressBar(this);
  m_pProgress->setObjectName(QStringLiteral("progress"));
  m_pProgress->setAccessibleName(QStringLiteral("Progress"));
  m_pProgress->setRange(0, 100);
  m_pProgress->setValue(0);
  m_pProgress->setTextVisible(false);
  m_pProgress->setGeometry(Du(7, 185, 333, 10));

  m_pFrontEnd = std::make_unique<CWindowFrontEnd>(*m_pStatusText, *m_pProgress, *m_pGridRows,
                                                  sheet->Dialogs(), *this);
  m_bInitialized = true;
}

CDlgStatusPage::~CDlgStatusPage() { AbandonSplit(); }

bool CDlgStatusPage::IsSplitRunning() const { return m_pSplit != nullptr && m_pSplit->IsStarted(); }

void CDlgStatusPage::SetStopState(std::int32_t state) {
  m_nStopState = state;
  if (m_pSplit != nullptr) m_pSplit->SetStopState(state);
  if (state == RUN_STATE_STOP) Sheet()->StopButton()->setEnabled(false);
}

void CDlgStatusPage::SetRunningSplit(ISplitRun* split) {
  m_pSplit = split;
  const bool idle = split == nullptr;
  Sheet()->BackButton()->setEnabled(idle);
  Sheet()->NextButton()->setEnabled(idle);
  Sheet()->StopButton()->setEnabled(true);
  Sheet()->NotifySplitStateChanged();
}

void CDlgStatusPage::OnPageEntered(long long) {
  if (m_pSplit != nullptr) return;  // the wizard offers no way here while a split runs
  const ST_SPLIT_OPTIONS* options = Sheet()->Options();
  // Without an open source, a tree or a target folder (the operation page has not committed)
  // there is nothing to split: the page stays as it was.
  if (options == nullptr || options->targetFolder.isEmpty() || Sheet()->Source() == nullptr ||
      Sheet()->Source()->m_database.IsNull() || FolderTree() == nullptr)
    return;
  m_pExport->setEnabled(false);

  m_pGridRows->RemoveAllRows();
  m_pProgress->setValue(0);
  m_pStatusText->clear();
  m_nStopState = RUN_STATE_RUNNING;
  m_reportHeader = {options->sourcePath, options->targetFolder,
                    ::OperationText(options->operation)};
  m_pSourceText->setText(m_reportHeader.sourcePath);
  m_pTargetText->setText(m_reportHeader.targetFolder);
  m_pOperationText->setText(m_reportHeader.operationText);
  StartSplit();
  SetRunningSplit(&m_run);
}

void CDlgStatusPage::StartSplit() {
  ST_SPLIT_JOB job;
  job.folders = TakeFolderTreeSnapshot(*FolderTree());  // on this thread, before the start
  job.source = Sheet()->Source();
  job.options = Sheet()->Options();
  job.progress = m_pFrontEnd.get();
  job.statusText = m_pFrontEnd.get();
  job.statusGrid = m_pFrontEnd.get();
  job.messages = m_pFrontEnd.get();
  job.notifyWindow = this;
  m_strTargetFolderUsed.clear();
  job.targetFolderUsed = &m_strTargetFolderUsed;
  m_pFrontEnd->Begin();
  m_run.thread = ::StartSplit(job);
}

IFolderTree* CDlgStatusPage::FolderTree() const {
  if (m_pFolderTree != nullptr) return m_pFolderTree;
  const CDlgOperationPage* page = Sheet()->OperationPage();
  return page != nullptr ? page->FolderTree() : nullptr;
}

bool CDlgStatusPage::event(QEvent* event) {
  if (event->type() == kSplitFinishedEvent) {
    OnSplitFinished();
    return true;
  }
  return CDlgCustum::event(event);
}

void CDlgStatusPage::OnSplitFinished() {
  if (m_run.thread == nullptr) return;
  m_pFrontEnd->End();
  m_pExport->setEnabled(true);
  const SplitRunOutcome outcome = m_run.thread->GetRunOutcome();
  m_run.thread.reset();  // its loop has ended: this only waits for the last moment
  if (m_pSplit == &m_run) SetRunningSplit(nullptr);
  if (!m_strTargetFolderUsed.isEmpty()) {
    m_pStatusText->setText(
        QString(kMsgTargetFolderRenamed).arg(Sheet()->Options()->targetFolder, m_strTargetFolderUsed));
  }
  const QString message = SplitEndText(m_nStopState == RUN_STATE_STOP, outcome);
  if (!message.isEmpty()) Sheet()->Dialogs().Message(this, message);
  m_nStopState = RUN_STATE_RUNNING;
}

void CDlgStatusPage::AbandonSplit() {
  if (m_run.thread == nullptr) return;
  m_pFrontEnd->Abandon();
  m_run.SetStopState(RUN_STATE_STOP);
  m_run.thread.reset();  // waits for the split to end
  m_pSplit = nullptr;
}

void CDlgStatusPage::OnExportReport() {
  ExportHtmlReport(Sheet()->Dialogs(), this, *m_pGridRows, m_reportHeader);
}

void CDlgStatusPage::resizeEvent(QResizeEvent* event) {
  CDlgCustum::resizeEvent(event);
  if (!m_bInitialized) return;
  const int width = event->size().width();
  for (QLabel* value : {m_pSourceText, m_pTargetText, m_pOperationText}) {
    const QRect r = value->geometry();
    value->setGeometry(r.left(), r.top(), width - kValueRightGap - r.left(), r.height());
  }
  const QRect grid = m_pGrid->geometry();
  const int margin = grid.left();
  m_pGrid->setGeometry(margin, grid.top(), width - 2 * margin, grid.height());
  const QRect button = m_pExport->geometry();
  m_pExport->move(width - margin - button.width(), button.top());
  const QRect status = m_pStatusText->geometry();
  m_pStatusText->setGeometry(status.left(), status.top(),
                             m_pExport->x() - margin - status.left(), status.height());
  const QRect progress = m_pProgress->geometry();
  m_pProgress->setGeometry(progress.left(), progress.top(), width - 2 * progress.left(),
                           progress.height());
}

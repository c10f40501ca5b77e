#include "manager/wizard/statuspage.h"

#include "manager/engine/split_options.h"
#include "manager/engine/split_outcome.h"
#include "manager/engine/split_worker.h"
#include "manager/engine/status_rows.h"
#include "manager/notes/messages.h"
#include "manager/notes/nsf_file_manager.h"
#include "manager/notes/run_state.h"
#include "manager/wizard/html_report_export.h"
#include "manager/wizard/remembered_paths.h"
#include "manager/wizard/window_front_end.h"
#include "manager/wizard/wizard_host.h"
#include "manager/wizard/wizard_state.h"
#include "platform/kit/cut_text_tips.h"
#include "platform/kit/dialogs.h"
#include "platform/kit/report_grid.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QResizeEvent>

#include <algorithm>

namespace {

// Dialog units of the page's layout, in pixels at the usual 8-point dialog font.
QRect Du(int x, int y, int w, int h) {
  // Each value is rounded down on its own: Du(7, 185, 333, 10) gives x 10, y 300, width 499 and
  // height 16. A sum of converted parts can therefore differ by a pixel from a converted sum.
  return QRect(x * 3 / 2, y * 13 / 8, w * 3 / 2, h * 13 / 8);
}

// The value texts end this far before the page's right edge.
constexpr int kValueRightGap = 7;
// Between "Open Target Folder" and "Export Report".
constexpr int kButtonGap = 6;
// The grid keeps a few rows however low the window.
constexpr int kMinGridHeight = 60;
// The pace line under the bar, in dialog units as Du takes them.
constexpr int kPaceGap = 3;
constexpr int kPaceHeight = 8;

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
  // Paths may hold characters such as & or <, which must not be read as rich text.
  value->setTextFormat(Qt::PlainText);
  vq::kit::TipWhenCut(value);
  return value;
}

}  // namespace

// Defaulted here, where split_worker.h has made the worker's type complete, as deleting the worker
// needs.
CDlgStatusPage::CWorkerRun::CWorkerRun() = default;
CDlgStatusPage::CWorkerRun::~CWorkerRun() = default;

void CDlgStatusPage::CWorkerRun::SetStopState(std::int32_t state) {
  if (worker) worker->SetStopState(state);
}

CDlgStatusPage::CDlgStatusPage(IWizardHost& host, QWidget* parent) : CDlgCustum(host, parent) {
  setObjectName(QStringLiteral("statusPage"));
  setAccessibleName(QCoreApplication::translate("Window", "Select Operations"));

  const QString sourceLabel = QCoreApplication::translate("Window", "NSF File Name:");
  const QString targetLabel = QCoreApplication::translate("Window", "Target Folder:");
  const QString operationLabel = QCoreApplication::translate("Window", "Operation Type:");
  MakeLabel(sourceLabel, Du(7, 7, 64, 8), this);
  m_pSourceText = MakeValue(sourceLabel, "sourceText", Du(70, 7, 270, 8), this);
  MakeLabel(targetLabel, Du(7, 19, 64, 8), this);
  m_pTargetText = MakeValue(targetLabel, "targetText", Du(70, 19, 270, 8), this);
  MakeLabel(operationLabel, Du(7, 31, 64, 8), this);
  m_pOperationText = MakeValue(operationLabel, "operationText", Du(70, 31, 270, 8), this);

  m_pGrid = new CReportGrid(QCoreApplication::translate("Window", "Status"), this);
  m_pGrid->setObjectName(QStringLiteral("statusGrid"));
  m_pGrid->setGeometry(Du(7, 45, 333, 118));
  const QStringList titles = ShownStatusColumnTitles();
  for (int column = 0; column < STATUS_COLUMN_COUNT; ++column)
    m_pGrid->InsertColumn(titles.at(column), kColumnWidths.at(static_cast<std::size_t>(column)));
  m_pGrid->EnableHeader(true, true);
  m_pGrid->SetGroupColumn(STATUS_COL_NSF_NAME);
  m_pGridRows = std::make_unique<CStatusGridModel>(m_pGrid->Model());
  vq::kit::TipWhenCut(m_pGrid);

  m_pStatusText = new QLabel(this);
  m_pStatusText->setObjectName(QStringLiteral("statusText"));
  m_pStatusText->setAccessibleName(QCoreApplication::translate("Window", "Folder"));
  m_pStatusText->setTextFormat(Qt::PlainText);
  m_pStatusText->setGeometry(Du(7, 170, 260, 8));
  vq::kit::TipWhenCut(m_pStatusText);

  m_pExport = new QPushButton(
      QCoreApplication::translate("Window", kExportText.toUtf8().constData()), this);
  m_pExport->setObjectName(QStringLiteral("exportReport"));
  m_pExport->setAccessibleName(m_pExport->text());
  m_pExport->setAutoDefault(false);
  m_pExport->setGeometry(Du(275, 167, 65, 14));
  // Queued, as every button that opens a dialog: the press returns first.
  connect(m_pExport, &QPushButton::clicked, this, &CDlgStatusPage::OnExportReport,
          Qt::QueuedConnection);

  m_pOpenTarget = new QPushButton(
      QCoreApplication::translate("Window", kOpenTargetText.toUtf8().constData()), this);
  m_pOpenTarget->setObjectName(QStringLiteral("openTargetFolder"));
  m_pOpenTarget->setAccessibleName(m_pOpenTarget->text());
  m_pOpenTarget->setAutoDefault(false);
  m_pOpenTarget->setEnabled(false);  // until a run has ended
  const QRect exportRect = m_pExport->geometry();
  const int openWidth = std::max(exportRect.width(), m_pOpenTarget->sizeHint().width());
  m_pOpenTarget->setGeometry(exportRect.left() - kButtonGap - openWidth, exportRect.top(),
                             openWidth, exportRect.height());
  connect(m_pOpenTarget, &QPushButton::clicked, this, &CDlgStatusPage::OnOpenTargetFolder,
          Qt::QueuedConnection);
  // Tab as the page reads: the grid, then the two buttons under it from left to right.
  setTabOrder(m_pGrid, m_pOpenTarget);
  setTabOrder(m_pOpenTarget, m_pExport);

  m_pProgress = new QProgressBar(this);
  m_pProgress->setObjectName(QStringLiteral("progress"));
  m_pProgress->setAccessibleName(QCoreApplication::translate("Window", "Progress"));
  m_pProgress->setRange(0, 100);
  m_pProgress->setValue(0);
  m_pProgress->setTextVisible(false);
  m_pProgress->setGeometry(Du(7, 185, 333, 10));
  // The value shown before the last: a run that stops or fails at its start is not shown full.
  connect(m_pProgress, &QProgressBar::valueChanged, this, [this](int value) {
    m_nProgressBefore = m_nProgressNow;
    m_nProgressNow = value;
    // The columns widen with the rows during the run too (at most a hundred times a run).
    m_pGrid->FitColumnsToContent();
  });

  m_pPaceText = new QLabel(this);
  m_pPaceText->setObjectName(QStringLiteral("paceText"));
  m_pPaceText->setAccessibleName(QCoreApplication::translate("Window", "Pace"));
  m_pPaceText->setTextFormat(Qt::PlainText);
  m_pPaceText->setGeometry(Du(7, 185 + 10 + kPaceGap, 333, kPaceHeight));

  m_pFrontEnd = std::make_unique<CWindowFrontEnd>(*m_pStatusText, *m_pProgress, *m_pPaceText,
                                                  *m_pGridRows, host.Dialogs(), *this);
  m_bInitialized = true;
}

CDlgStatusPage::~CDlgStatusPage() { AbandonSplit(); }

// Also false while a run is attached but has not yet reported its start; OnPageEntered therefore
// tests m_pSplit itself.
bool CDlgStatusPage::IsSplitRunning() const { return m_pSplit != nullptr && m_pSplit->IsStarted(); }

void CDlgStatusPage::SetStopState(std::int32_t state) {
  m_nStopState = state;
  if (m_pSplit != nullptr) m_pSplit->SetStopState(state);
  Host().SplitStateChanged();
}

void CDlgStatusPage::SetRunningSplit(ISplitRun* split) {
  m_pSplit = split;
  if (split != nullptr) m_nStopState = RUN_STATE_RUNNING;
  Host().SplitStateChanged();
}

void CDlgStatusPage::OnPageEntered(bool) {
  if (m_pSplit != nullptr) return;  // the wizard offers no way here while a split runs
  const ST_SPLIT_OPTIONS* options = Host().Options();
  // Without an open source, a tree or a target folder (the operation page has not committed)
  // there is nothing to split: the page stays as it was.
  if (options == nullptr || options->targetFolder.isEmpty() || Host().Source() == nullptr ||
      Host().Source()->m_database.IsNull() || FolderTree() == nullptr)
    return;
  m_pExport->setEnabled(false);
  m_pOpenTarget->setEnabled(false);

  m_pGridRows->RemoveAllRows();
  m_pProgress->setValue(0);
  m_pStatusText->clear();
  m_pPaceText->clear();
  m_reportHeader = {
      options->sourcePath, options->targetFolder, ::OperationText(options->operation), {}};
  m_pSourceText->setText(m_reportHeader.sourcePath);
  m_pTargetText->setText(m_reportHeader.targetFolder);
  m_pOperationText->setText(
      QCoreApplication::translate("Window", m_reportHeader.operationText.toUtf8().constData()));
  StartSplit();
  SetRunningSplit(&m_run);
}

void CDlgStatusPage::StartSplit() {
  // On this thread, before the start.
  SplitRequest request = MakeSplitRequest(*Host().Options(), *FolderTree());
  SplitFrontEnd frontEnd;
  frontEnd.progress = m_pFrontEnd.get();
  frontEnd.statusText = m_pFrontEnd.get();
  frontEnd.statusGrid = m_pFrontEnd.get();
  frontEnd.messages = m_pFrontEnd.get();
  m_strTargetFolderUsed.clear();
  m_pFrontEnd->Begin();
  m_run.worker =
      std::make_unique<CThreadSplitPST>(std::move(request), *Host().Source(), frontEnd, this);
  m_run.worker->Start();
}

IFolderTree* CDlgStatusPage::FolderTree() const {
  if (m_pFolderTree != nullptr) return m_pFolderTree;
  const WizardState* state = Host().State();
  return state != nullptr ? state->folderTree : nullptr;
}

bool CDlgStatusPage::event(QEvent* event) {
  if (event->type() == kSplitFinishedEvent) {
    OnSplitFinished();
    return true;
  }
  return CDlgCustum::event(event);
}

void CDlgStatusPage::OnSplitFinished() {
  if (m_run.worker == nullptr || !m_run.worker->HasEnded()) return;
  m_pFrontEnd->End();
  m_pExport->setEnabled(true);
  m_pGrid->FitColumnsToContent();
  const SplitResult result = m_run.worker->Result();
  const SplitRunOutcome& outcome = result.outcome;
  m_strTargetFolderUsed = result.targetFolderUsed;
  m_reportHeader.run = result.run;
  m_run.worker.reset();  // its run has ended: this only waits for the last moment
  if (m_pSplit == &m_run) SetRunningSplit(nullptr);
  const bool stopped = result.stopped;
  if ((stopped || outcome.firstTargetFailed) && m_pProgress->value() == m_pProgress->maximum())
    m_pProgress->setValue(m_nProgressBefore);
  QString renamed;
  if (!m_strTargetFolderUsed.isEmpty()) {
    renamed = Translated(kMsgTargetFolderRenamed)
                  .arg(Host().Options()->targetFolder, m_strTargetFolderUsed);
    m_pStatusText->setText(renamed);
  }
  m_pOpenTarget->setEnabled(!outcome.firstTargetFailed);
  // A run that could not make its first target has said so already and copied nothing.
  QString message = SplitEndText(result);
  // The line under the grid is short: the end message says the folder in full.
  if (!message.isEmpty() && !renamed.isEmpty()) message += u'\n' + renamed;
  // The warning icon is for a run that failed somewhere; an end without failures is news.
  if (!message.isEmpty() && HasFailures(outcome))
    Host().Dialogs().Message(this, message);
  else if (!message.isEmpty())
    Host().Dialogs().Information(this, message);
  m_nStopState = RUN_STATE_RUNNING;
}

// Ends a run without showing its result. The front end is told first, then the worker gets the
// stop state, and only then does the reset wait for it. m_pSplit is cleared directly rather than
// through SetRunningSplit, so no sheet button is touched while the page is being destroyed.
void CDlgStatusPage::AbandonSplit() {
  if (m_run.worker == nullptr) return;
  m_pFrontEnd->Abandon();
  m_run.SetStopState(RUN_STATE_STOP);
  m_run.worker.reset();  // waits for the split to end
  m_pSplit = nullptr;
}

void CDlgStatusPage::OnExportReport() {
  IRememberedPaths* paths = Host().RememberedPaths();
  QString folder = RememberedFolder(paths, kLastReportFolder);
  const ST_SPLIT_OPTIONS* options = Host().Options();
  if (folder.isEmpty() && options != nullptr) folder = options->targetFolder;
  const QString source = options != nullptr ? options->sourcePath : QString();
  QString written;
  if (ExportHtmlReport(Host().Dialogs(), this, *m_pGridRows, m_reportHeader,
                       SuggestedReportPath(folder, source), &written)) {
    RememberFolderOf(paths, kLastReportFolder, written, false);
  }
}

QString CDlgStatusPage::TargetFolderUsed() const {
  if (!m_strTargetFolderUsed.isEmpty()) return m_strTargetFolderUsed;
  const ST_SPLIT_OPTIONS* options = Host().Options();
  return options != nullptr ? options->targetFolder : QString();
}

void CDlgStatusPage::OnOpenTargetFolder() {
  const QString folder = TargetFolderUsed();
  if (folder.isEmpty()) return;
  if (!Host().Dialogs().OpenWithDesktop(folder))
    Host().Dialogs().Message(this, Translated(kMsgNoDesktopHandler).arg(folder));
}

void CDlgStatusPage::resizeEvent(QResizeEvent* event) {
  CDlgCustum::resizeEvent(event);
  if (!m_bInitialized) return;
  const int width = event->size().width();
  const int height = event->size().height();
  for (QLabel* value : {m_pSourceText, m_pTargetText, m_pOperationText}) {
    const QRect r = value->geometry();
    value->setGeometry(r.left(), r.top(), width - kValueRightGap - r.left(), r.height());
  }
  // The rows under the grid follow the page's bottom edge; the grid takes what is left
  // between, so it grows with the window.
  const QRect designedBar = Du(7, 185, 333, 10);
  const QRect designedRow = Du(275, 167, 65, 14);
  const QRect designedGrid = Du(7, 45, 333, 118);
  const QRect designedPace = Du(7, 185 + 10 + kPaceGap, 333, kPaceHeight);
  const int paceBelowBar = designedPace.bottom() - designedBar.bottom();
  const int barTop = height - designedBar.height() - paceBelowBar - kValueRightGap;
  const int rowTop = barTop - (designedBar.top() - designedRow.top());
  const int statusTop = rowTop + (Du(7, 170, 260, 8).top() - designedRow.top());
  const int gridBottomGap = designedRow.top() - (designedGrid.top() + designedGrid.height());
  const int margin = designedGrid.left();
  m_pGrid->setGeometry(margin, designedGrid.top(), width - 2 * margin,
                       std::max(kMinGridHeight, rowTop - gridBottomGap - designedGrid.top()));
  const QRect button = m_pExport->geometry();
  m_pExport->move(width - margin - button.width(), rowTop);
  m_pOpenTarget->move(m_pExport->x() - kButtonGap - m_pOpenTarget->width(), rowTop);
  const QRect status = m_pStatusText->geometry();
  m_pStatusText->setGeometry(status.left(), statusTop, m_pOpenTarget->x() - margin - status.left(),
                             status.height());
  const QRect progress = m_pProgress->geometry();
  m_pProgress->setGeometry(progress.left(), barTop, width - 2 * progress.left(), progress.height());
  m_pPaceText->setGeometry(progress.left(), barTop + (designedPace.top() - designedBar.top()),
                           width - 2 * progress.left(), designedPace.height());
}

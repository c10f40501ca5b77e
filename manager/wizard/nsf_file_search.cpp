/*
 * Runs one folder walk at a time on a worker thread and feeds its findings into a grid from which
 * one path is taken. OnSearch creates a collector, starts the worker and a flush timer; the worker
 * fills the collector, and TakeReports empties it on each tick. Apart from the stop flag, the two
 * threads share only that collector, guarded by its mutex. The walk ends with a posted event, and
 * its handler joins the thread, takes the last reports and only then frees the collector and
 * enables the controls.
 */
#include "manager/wizard/nsf_file_search.h"

#include "manager/notes/messages.h"
#include "manager/wizard/format_thousands.h"
#include "manager/wizard/nsf_search_walk.h"
#include "manager/wizard/search_animation.h"
#include "platform/kit/dialogs.h"
#include "platform/kit/report_grid.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QThread>

#include <mutex>
#include <utility>
#include <vector>

namespace {

// The dialog's layout in pixels (its dialog units at the usual 8-point dialog font).
constexpr int kWidth = 633;
constexpr int kHeight = 374;
constexpr QRect kGridFrame(11, 68, 611, 258);
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 23;
constexpr int kSizeColumnWidth = 120;
// At 50 ms the list and the status line are refreshed at most about 20 times a second, however
// fast the walk reports.
constexpr int kFlushIntervalMs = 50;

}  // namespace

// Collects the walk's reports for the user-interface thread, which takes them in batches:
// a round trip per folder and per file would leave the walk waiting on every repaint.
class CDlgNSFFileSearch::ReportCollector : public INsfSearchSink {
 public:
  // Only the newest folder is kept, so folders entered and left between two flushes are never
  // shown.
  void SetStatusText(const QString& folder) override {
    const std::lock_guard lock(mutex_);
    folder_ = folder;
  }

  void AddFile(const QString& path, std::int64_t size) override {
    const std::lock_guard lock(mutex_);
    rows_.push_back({path, size});
  }

  // What arrived since the last call: the folder entered last (empty when none) and the
  // files in the order found.
  QString Take(std::vector<std::pair<QString, std::int64_t>>& rows) {
    const std::lock_guard lock(mutex_);
    // The swap takes the whole batch without copying under the lock. The caller must pass an empty
    // vector, as anything in it would come back as rows of the next batch.
    rows.swap(rows_);
    return std::exchange(folder_, QString());
  }

 private:
  std::mutex mutex_;
  QString folder_;
  std::vector<std::pair<QString, std::int64_t>> rows_;
};

CDlgNSFFileSearch::CDlgNSFFileSearch(vq::kit::IDialogs& dialogs, QWidget* parent)
    : QDialog(parent), m_dialogs(dialogs) {
  setObjectName(QStringLiteral("nsfFileSearch"));
  setWindowTitle(QCoreApplication::translate("Window", kCaption.toUtf8().constData()));
  setAccessibleName(windowTitle());
  setFixedSize(kWidth, kHeight);

  m_pStatus = new QLabel(this);
  m_pStatus->setGeometry(11, 11, 500, 20);
  m_pStatus->setAccessibleName(QCoreApplication::translate("Window", "Searching in"));
  m_pAnimation = new CSearchAnimation(this);
  // The picture starts at 633 - 11 - 80 = 542, clear of the status text, which ends at 11 + 500 =
  // 511.
  m_pAnimation->setGeometry(kWidth - 11 - 80, 4, 80, 56);

  const auto makeButton = [this](const QString& text, int x, int y) {
    auto* button = new QPushButton(text, this);
    button->setAccessibleName(text);
    // A button with auto-default on would become the default when focused; with it off, Enter
    // stays with OK.
    button->setAutoDefault(false);
    button->setGeometry(x, y, kButtonWidth, kButtonHeight);
    return button;
  };
  m_pSearch = makeButton(QCoreApplication::translate("Window", "Search"), 11, 38);
  m_pStop = makeButton(QCoreApplication::translate("Window", "Stop"), 11 + kButtonWidth + 9, 38);
  m_pOk = makeButton(QStringLiteral("OK"), kWidth - 2 * (kButtonWidth + 11), kHeight - 34);
  m_pCancel = makeButton(QCoreApplication::translate("Window", "Cancel"),
                         kWidth - kButtonWidth - 11, kHeight - 34);
  m_pOk->setDefault(true);

  m_pGrid = new CReportGrid(QCoreApplication::translate("Window", "NSF Files"), this);
  m_pGrid->setGeometry(kGridFrame);
  m_pGrid->InsertColumn(QCoreApplication::translate("Window", kFileNameColumn.toUtf8().constData()),
                        kGridFrame.width() - 200);
  m_pGrid->InsertColumn(QCoreApplication::translate("Window", kFileSizeColumn.toUtf8().constData()),
                        kSizeColumnWidth);
  m_pGrid->EnableHeader(true, true);

  // Search asks for a folder and OK may refuse in a message: both open after the press returned.
  connect(m_pSearch, &QPushButton::clicked, this, &CDlgNSFFileSearch::OnSearch,
          Qt::QueuedConnection);
  connect(m_pStop, &QPushButton::clicked, this, &CDlgNSFFileSearch::OnStop);
  connect(m_pOk, &QPushButton::clicked, this, &CDlgNSFFileSearch::OnOK, Qt::QueuedConnection);
  connect(m_pCancel, &QPushButton::clicked, this, &CDlgNSFFileSearch::reject);

  m_pAnimation->hide();
  m_pStatus->clear();
  SetIdleControls(true);

  m_flushTimer.setInterval(kFlushIntervalMs);
  connect(&m_flushTimer, &QTimer::timeout, this, &CDlgNSFFileSearch::TakeReports);
}

CDlgNSFFileSearch::~CDlgNSFFileSearch() {
  // The flag must be set before the wait, or closing would last until the whole tree is walked.
  // The wait must end before any member goes, because the worker uses the flag, the collector and
  // this dialog.
  m_bStop = true;
  WaitForWorker();
}

void CDlgNSFFileSearch::SetIdleControls(bool idle) {
  m_pSearch->setEnabled(idle);
  m_pOk->setEnabled(idle);
  m_pCancel->setEnabled(idle);
  m_pStop->setEnabled(!idle);
}

void CDlgNSFFileSearch::OnSearch() {
  const QString chosen = m_dialogs.ChooseFolder(
      this, QCoreApplication::translate("Window", kFolderCaption.toUtf8().constData()),
      m_strFolder.isEmpty() ? m_strStartFolder : m_strFolder);
  if (!chosen.isEmpty()) m_strFolder = chosen;
  m_pStatus->clear();
  // A cancelled choice searches the folder of the previous search again.
  if (m_strFolder.isEmpty()) return;

  m_bSearching = true;
  // Cleared before the thread starts; a flag left set by an earlier Stop would end the new walk at
  // once.
  m_bStop = false;
  SetIdleControls(false);
  m_pAnimation->Play();

  // The worker gets its own copies of the folder and the option, so it never reads those members
  // from its thread.
  const QString folder = m_strFolder;
  const bool subFolders = m_nSubFolders == 1;
  m_pSink = std::make_unique<ReportCollector>();
  m_pWorker.reset(QThread::create([this, folder, subFolders, sink = m_pSink.get()] {
    SearchFolder(folder, subFolders, m_bStop, *sink);
    // Posted after a full and a stopped walk alike, and only once SearchFolder has returned, so
    // every report is in the collector by then. Posting does not wait for the window's thread.
    QCoreApplication::postEvent(this, new QEvent(kSearchEndedMessage));
  }));
  m_pWorker->start();
  m_flushTimer.start();
}

// Only asks the walk to end: the dialog still counts as searching until the end event arrives, and
// OnSearch clears the flag again.
void CDlgNSFFileSearch::OnStop() {
  m_pStop->setEnabled(false);
  m_bStop = true;
}

void CDlgNSFFileSearch::TakeReports() {
  if (!m_pSink) return;
  std::vector<std::pair<QString, std::int64_t>> rows;
  const QString folder = m_pSink->Take(rows);
  if (!folder.isEmpty()) m_pStatus->setText(folder);
  CReportGridModel& model = m_pGrid->Model();
  bool added = false;
  for (const auto& [path, size] : rows) {
    // The set outlives each search, so searching the same folder twice adds no rows, and a listed
    // file keeps the size first shown.
    if (m_listed.contains(path)) continue;
    m_listed.insert(path);
    model.AddRow({path, FormatThousands(size)});
    added = true;
  }
  // The layout is adjusted once per batch, not once per row.
  if (added) model.AdjustLayout();
}

void CDlgNSFFileSearch::customEvent(QEvent* event) {
  if (event->type() != kSearchEndedMessage) {
    QDialog::customEvent(event);
    return;
  }
  // The order matters: after the join nothing more can be reported, so the TakeReports below gets
  // what came since the last tick, and only then may the collector go.
  WaitForWorker();
  m_flushTimer.stop();
  TakeReports();
  m_pSink.reset();
  m_pAnimation->Stop();
  m_pAnimation->hide();
  m_pStatus->clear();
  SetIdleControls(true);
  m_bSearching = false;
}

// Blocks the calling thread until the worker has finished; with no worker, or on a second call, it
// returns at once.
void CDlgNSFFileSearch::WaitForWorker() {
  if (!m_pWorker) return;
  m_pWorker->wait();
  m_pWorker.reset();
}

void CDlgNSFFileSearch::OnOK() {
  // Of the selected rows, the one that came last into the list.
  const QList<GridRowId> selected = m_pGrid->GetSelectedRows();
  if (!selected.isEmpty()) {
    // Column 0 holds the full path, as TakeReports added it.
    m_strResult = m_pGrid->Model().GetCellValue(selected.last(), 0).toString();
    if (!m_strResult.isEmpty()) {
      QDialog::accept();
      return;
    }
  }
  m_dialogs.Message(this, kMsgNoSearchFileChosen);
}

// OnOK closes through QDialog::accept, not this override, which would call OnOK again without end.
void CDlgNSFFileSearch::accept() {
  if (!m_bSearching) OnOK();
}

void CDlgNSFFileSearch::reject() {
  if (!m_bSearching) QDialog::reject();
}

void CDlgNSFFileSearch::closeEvent(QCloseEvent* event) {
  // Ignoring the event keeps the window open while the worker still reports to it.
  if (m_bSearching) {
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}

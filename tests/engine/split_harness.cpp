#include "tests/engine/split_harness.h"

#include "manager/engine/split_start.h"
#include "tests/support/split_dialog_access.h"
#include "tests/support/status_grid_rows.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QTimer>

#include <utility>

namespace {

constexpr int kRunTimeoutMs = 120000;
const QEvent::Type kProbeEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

// Stands in for the status page: hears the engine's end.
class Notifier : public QObject {
 public:
  Notifier(QEventLoop& loop, std::function<void()> onEnd) : loop_(loop), onEnd_(std::move(onEnd)) {}

 protected:
  bool event(QEvent* e) override {
    if (e->type() != kSplitFinishedEvent) return QObject::event(e);
    onEnd_();
    loop_.quit();
    return true;
  }

 private:
  QEventLoop& loop_;
  std::function<void()> onEnd_;
};

// Lives on the split thread. When the worker's end message reaches the
// dialog it posts itself an event, which the split thread delivers at its
// next chance: inside the dialog's wait while the stop question is open.
class FinishProbe : public QObject {
 public:
  explicit FinishProbe(std::function<void()> callback) : callback_(std::move(callback)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() == kSplitFinishedEvent && !posted_) {
      posted_ = true;
      QCoreApplication::postEvent(this, new QEvent(kProbeEvent));
    }
    return QObject::eventFilter(watched, e);
  }
  bool event(QEvent* e) override {
    if (e->type() != kProbeEvent) return QObject::event(e);
    callback_();
    return true;
  }

 private:
  std::function<void()> callback_;
  bool posted_ = false;
};

}  // namespace

HookedStatusGrid::HookedStatusGrid(SplitEventLog& log) : CStatusGridModel(StatusColumnTitles()), log_(log) {}

void HookedStatusGrid::SetCellValue(StatusRow row, int cell, const QVariant& value) {
  CStatusGridModel::SetCellValue(row, cell, value);
  if (cell == STATUS_COL_STATUS) {
    log_.Add(QStringLiteral("status:%1=%2")
                 .arg(GetCellValue(row, STATUS_COL_FOLDER_NAME).toString(), value.toString()));
  }
  if (onSet) onSet(row, cell, value);
}

QList<StatusRowSeen> HookedStatusGrid::Rows() const { return ReadGridStatusRows(*this); }

SplitHarness::SplitHarness(CVelmoraNSFFileManager& source, IFolderTree& tree, ST_SPLIT_OPTIONS& options)
    : samplePath(QDir(QStringLiteral(VQ_BIN_DIR)).filePath(QStringLiteral("VelmoraSample.nsf"))),
      source_(source),
      tree_(tree),
      options_(options) {}

void SplitHarness::SetState(std::int32_t state) { state_->store(state); }

void SplitHarness::AnswerLater(std::int32_t state, std::function<void()> before) {
  const std::shared_ptr<std::atomic<std::int32_t>> shared = state_;
  QMetaObject::invokeMethod(
      QCoreApplication::instance(),
      [shared, state, before = std::move(before)] {
        if (before) before();
        shared->store(state);
      },
      Qt::QueuedConnection);
}

std::int32_t SplitHarness::State() const { return state_ ? state_->load() : -1; }

bool SplitHarness::Run() {
  QEventLoop loop;
  CThreadSplitPST* thread = nullptr;
  Notifier notifier(loop, [&] {
    if (++notifications > 1) return;
    // The split thread let go of the dialog before its destructor posted this.
    dialogGoneAtNotify = thread != nullptr && thread->GetSplitDialog() == nullptr;
    logAtNotify = log.Entries();
    if (thread != nullptr) outcome = thread->GetRunOutcome();
  });
  ST_SPLIT_JOB job;
  job.source = &source_;
  job.options = &options_;
  job.folders = TakeFolderTreeSnapshot(tree_);
  job.progress = &frontEnd;
  job.statusText = &frontEnd;
  job.statusGrid = &grid;
  job.messages = &frontEnd;
  job.notifyWindow = &notifier;

  std::unique_ptr<FinishProbe> probe;
  std::unique_ptr<CThreadSplitPST> owner = StartSplit(job, [&](CDlgSplitThread& dialog) {
    CDlgSplitThreadTestAccess::SamplePath(dialog) = samplePath;
    state_ = dialog.SharedStopState();
    if (whileFinishing) {
      probe = std::make_unique<FinishProbe>(whileFinishing);
      probe->moveToThread(dialog.thread());
      dialog.installEventFilter(probe.get());
    }
  });
  thread = owner.get();

  bool timedOut = false;
  QTimer::singleShot(kRunTimeoutMs, &loop, [&] {
    timedOut = true;
    state_->store(RUN_STATE_STOP);  // releases a pause, so that the thread can be waited for
    loop.quit();
  });
  loop.exec();
  owner.reset();  // waits for the split thread's end
  // A second end event would be waiting now.
  QCoreApplication::sendPostedEvents(&notifier);
  return !timedOut;
}

/*
 * Runs a whole split on its real worker thread and records what a test wants to check: the end
 * notifications, the log at that moment and the outcome. Run builds the request, starts the worker
 * and spins a local event loop until the end event or a timeout, then joins the thread. Tests
 * steer the run through the shared stop state and through hooks on the grid and the front end.
 */
#include "tests/engine/split_harness.h"

#include "manager/engine/split_worker.h"
#include "tests/support/status_grid_rows.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QTimer>

#include <utility>

namespace {

constexpr int kRunTimeoutMs = 120000;
// Qt hands out an unused event type at start-up, so the probe's event cannot be taken for another.
const QEvent::Type kProbeEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

// Stands in for the status page: hears the engine's end.
class Notifier : public QObject {
 public:
  Notifier(QEventLoop& loop, std::function<void()> onEnd) : loop_(loop), onEnd_(std::move(onEnd)) {}

 protected:
  bool event(QEvent* e) override {
    if (e->type() != kSplitFinishedEvent) return QObject::event(e);
    // The callback comes before quit, so what it records belongs to the moment of the
    // notification.
    onEnd_();
    loop_.quit();
    return true;
  }

 private:
  QEventLoop& loop_;
  std::function<void()> onEnd_;
};

// Lives on the worker thread. Once posted, the worker delivers its event at
// its next chance: inside its wait while the stop question is open.
class FinishProbe : public QObject {
 public:
  explicit FinishProbe(std::function<void()> callback) : callback_(std::move(callback)) {}
  void PostOnce() {
    // exchange returns the earlier value, so the first call posts the event and later ones return,
    // even if they race.
    if (posted_.exchange(true)) return;
    QCoreApplication::postEvent(this, new QEvent(kProbeEvent));
  }

 protected:
  bool event(QEvent* e) override {
    if (e->type() != kProbeEvent) return QObject::event(e);
    callback_();
    return true;
  }

 private:
  std::function<void()> callback_;
  std::atomic<bool> posted_{false};
};

}  // namespace

HookedStatusGrid::HookedStatusGrid(SplitEventLog& log) : CStatusGridModel(StatusColumnTitles()), log_(log) {}

void HookedStatusGrid::SetCellValue(StatusRow row, int cell, const QVariant& value) {
  // The base class stores the value first, so the log and the onSet hook see the grid already
  // updated. Setting "Running" on the row of folder Inbox logs "status:Inbox=Running".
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

// Needs the state that Run takes from the worker; State, by contrast, returns -1 when there is
// none.
void SplitHarness::SetState(std::int32_t state) { state_->store(state); }

void SplitHarness::AnswerLater(std::int32_t state, std::function<void()> before) {
  // The queued call holds its own share of the state, so it does not depend on the harness or the
  // worker still existing when it runs.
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
  CThreadSplitPST* worker = nullptr;
  Notifier notifier(loop, [&] {
    // Later notifications are counted but do not overwrite what the first one recorded.
    if (++notifications > 1) return;
    runEndedAtNotify = worker != nullptr && worker->HasEnded();
    logAtNotify = log.Entries();
    if (worker != nullptr) outcome = worker->Result().outcome;
  });
  SplitRequest request;
  request.options = options_;
  request.folders = TakeFolderTreeSnapshot(tree_);
  request.samplePath = samplePath;
  SplitFrontEnd ends;
  ends.progress = &frontEnd;
  ends.statusText = &frontEnd;
  ends.statusGrid = &grid;
  ends.messages = &frontEnd;

  std::unique_ptr<FinishProbe> probe;  // outlives the worker's thread
  CThreadSplitPST owner(std::move(request), source_, ends, &notifier);
  worker = &owner;
  state_ = owner.SharedStopState();
  // Kept so that it can be put back after the run: the wrapper set below refers to local variables
  // of this function.
  const std::function<void(int)> testOnPos = frontEnd.onPos;
  if (whileFinishing) {
    probe = std::make_unique<FinishProbe>(whileFinishing);
    // Moved before the thread starts, so that the worker's thread, not this one, delivers the
    // probe's event.
    probe->moveToThread(&owner);
    frontEnd.onPos = [&, testOnPos](int position) {
      if (testOnPos) testOnPos(position);
      if (position == 100) probe->PostOnce();
    };
  }
  owner.Start();

  bool timedOut = false;
  QTimer::singleShot(kRunTimeoutMs, &loop, [&] {
    timedOut = true;
    state_->store(RUN_STATE_STOP);  // releases a pause, so that the worker can be waited for
    loop.quit();
  });
  loop.exec();
  // Joined after a timeout as well, because the worker still uses objects that live in this
  // function.
  owner.wait();
  frontEnd.onPos = testOnPos;
  // A second end event would be waiting now.
  QCoreApplication::sendPostedEvents(&notifier);
  return !timedOut;
}

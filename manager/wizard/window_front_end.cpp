#include "manager/wizard/window_front_end.h"

#include "manager/engine/status_rows.h"
#include "platform/kit/dialogs.h"

#include <QLabel>
#include <QProgressBar>
#include <QThread>
#include <QWidget>

#include <memory>
#include <utility>

CWindowFrontEnd::CWindowFrontEnd(QLabel& statusText, QProgressBar& progress, QLabel& paceText,
                                 IStatusGrid& grid, vq::kit::IDialogs& dialogs, QWidget& owner)
    : statusText_(statusText),
      progress_(progress),
      paceText_(paceText),
      grid_(grid),
      dialogs_(dialogs),
      owner_(owner) {
  timer_.setInterval(kApplyIntervalMs);
  connect(&timer_, &QTimer::timeout, this, &CWindowFrontEnd::Apply);
}

CWindowFrontEnd::~CWindowFrontEnd() { Abandon(); }

void CWindowFrontEnd::Begin() {
  {
    std::lock_guard lock(mutex_);
    queue_.clear();
    abandoned_ = false;
  }
  // nextRow_ is not reset, so a handle from an earlier run finds no entry here and its changes are
  // skipped.
  gridRows_.clear();
  timer_.start();
}

void CWindowFrontEnd::Apply() {
  std::vector<Change> changes;
  {
    std::lock_guard lock(mutex_);
    if (abandoned_) return;
    // Taking the whole batch at once lets engine threads go on queueing while the widgets are
    // updated without the lock.
    changes.swap(queue_);
  }
  for (const Change& change : changes) ApplyChange(change);
}

void CWindowFrontEnd::End() {
  Apply();
  timer_.stop();
}

void CWindowFrontEnd::Abandon() {
  {
    std::lock_guard lock(mutex_);
    abandoned_ = true;
    queue_.clear();
  }
  // The flag is set before this wakes the waiters, so a worker in ShowMessage returns even if its
  // box never opened.
  messageClosed_.notify_all();
  timer_.stop();
}

void CWindowFrontEnd::Queue(Change change) {
  std::lock_guard lock(mutex_);
  if (!abandoned_) queue_.push_back(std::move(change));
}

void CWindowFrontEnd::ApplyChange(const Change& change) {
  switch (change.kind) {
    case ChangeKind::Text:
      statusText_.setText(change.value.toString());
      return;
    case ChangeKind::Progress:
      progress_.setValue(change.cell);
      return;
    case ChangeKind::Pace:
      paceText_.setText(change.value.toString());
      return;
    case ChangeKind::CreateRow:
      gridRows_[change.row] = grid_.CreateRow(change.cell);
      return;
    case ChangeKind::Layout:
      grid_.AdjustLayout();
      return;
    default:
      break;
  }
  const auto found = gridRows_.find(change.row);
  if (found == gridRows_.end() || found->second == STATUSROW_NULL) return;
  const StatusRow row = found->second;
  switch (change.kind) {
    case ChangeKind::CellValue:
      // The window shows a row's status in the user's language.
      grid_.SetCellValue(
          row, change.cell,
          change.cell == STATUS_COL_STATUS && change.value.typeId() == QMetaType::QString
              ? QVariant(ShownStatus(change.value.toString()))
              : change.value);
      break;
    case ChangeKind::Append: grid_.AppendRow(row); break;
    case ChangeKind::Visible: grid_.EnsureRowVisible(row); break;
    case ChangeKind::Colors: grid_.SetCellColors(row, change.cell, change.colors); break;
    default: break;
  }
}

void CWindowFrontEnd::SetWindowText(const QString& text) {
  Queue({ChangeKind::Text, STATUSROW_NULL, 0, text, {}});
}

void CWindowFrontEnd::SetPos(int position) {
  Queue({ChangeKind::Progress, STATUSROW_NULL, position, {}, {}});
}

void CWindowFrontEnd::SetPace(const QString& text) {
  Queue({ChangeKind::Pace, STATUSROW_NULL, 0, text, {}});
}

void CWindowFrontEnd::ShowMessage(const QString& text) {
  // Waiting on this thread would block the event loop that has to open the box, so it is shown
  // directly.
  if (QThread::currentThread() == thread()) {
    Apply();
    dialogs_.Message(&owner_, text);
    return;
  }
  // Shared with the queued call: the worker may stop waiting (Abandon) before it runs.
  const auto closed = std::make_shared<bool>(false);
  std::unique_lock lock(mutex_);
  if (abandoned_) return;
  // The queued call can take mutex_ only once the wait below has released it, so its notification
  // cannot come too early.
  QMetaObject::invokeMethod(
      this,
      [this, text, closed] {
        Apply();
        bool show = false;
        {
          // Abandon may have come while the call was pending. The lock is dropped before the box
          // opens, so engine threads can still queue.
          std::lock_guard shown(mutex_);
          show = !abandoned_;
        }
        if (show) dialogs_.Message(&owner_, text);
        {
          std::lock_guard done(mutex_);
          *closed = true;
        }
        messageClosed_.notify_all();
      },
      Qt::QueuedConnection);
  messageClosed_.wait(lock, [&] { return *closed || abandoned_; });
}

StatusRow CWindowFrontEnd::CreateRow(int cellCount) {
  if (cellCount < 0) return STATUSROW_NULL;
  // Queue would lock mutex_ a second time, so the change is pushed here. One lock for both steps
  // keeps handles and queue entries in the same order.
  std::lock_guard lock(mutex_);
  const StatusRow row = nextRow_++;
  if (!abandoned_) queue_.push_back({ChangeKind::CreateRow, row, cellCount, {}, {}});
  return row;
}

void CWindowFrontEnd::SetCellValue(StatusRow row, int cell, const QVariant& value) {
  Queue({ChangeKind::CellValue, row, cell, value, {}});
}

void CWindowFrontEnd::AppendRow(StatusRow row) { Queue({ChangeKind::Append, row, 0, {}, {}}); }

void CWindowFrontEnd::AdjustLayout() { Queue({ChangeKind::Layout, STATUSROW_NULL, 0, {}, {}}); }

void CWindowFrontEnd::EnsureRowVisible(StatusRow row) {
  Queue({ChangeKind::Visible, row, 0, {}, {}});
}

void CWindowFrontEnd::SetCellColors(StatusRow row, int cell, CellColors colors) {
  Queue({ChangeKind::Colors, row, cell, {}, colors});
}

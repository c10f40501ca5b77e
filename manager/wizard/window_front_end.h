// CWindowFrontEnd: the window's side of a split. The engine's threads write the status
// text, the progress, its pace and the status grid here and ask for message boxes; the user-interface
// thread shows all of it.
//
// No engine thread waits for the window except while a message box is open: each change is
// queued in order, and the user-interface thread applies the queue to the widgets and the
// grid at a steady rate (kApplyIntervalMs), so the grid repaints a few times a second
// whatever the number of documents. The grid is write-only: the run keeps its rows' values
// itself, so nothing is kept here to answer reads. Apply() on the user-interface
// thread brings the window up to date at once: the page calls it when the run has ended,
// and a message box does before it opens, so the user always sees what came before it.
//
// Threads: Begin, Apply, End and Abandon on the user-interface thread; the four engine
// interfaces on any thread. A mutex guards the queue and the row handles given out.
#pragma once

#include "manager/engine/split_frontend.h"
#include "manager/engine/status_grid.h"

#include <QObject>
#include <QTimer>
#include <QVariant>

#include <condition_variable>
#include <mutex>
#include <unordered_map>
#include <vector>

class QLabel;
class QProgressBar;
class QWidget;

namespace vq::kit {
class IDialogs;
}

class CWindowFrontEnd : public QObject,
                        public IStatusTextControl,
                        public IProgressControl,
                        public IStatusGrid,
                        public IMessageBoxes {
  Q_OBJECT

 public:
  static constexpr int kApplyIntervalMs = 50;

  // All six must outlive this object; they are touched on the user-interface thread only.
  // `grid` is the grid the user sees; `owner` owns the message boxes.
  CWindowFrontEnd(QLabel& statusText, QProgressBar& progress, QLabel& paceText, IStatusGrid& grid,
                  vq::kit::IDialogs& dialogs, QWidget& owner);
  ~CWindowFrontEnd() override;

  // Before a run: forgets the rows of the last run (the grid itself is the page's to empty)
  // and starts applying changes at the steady rate.
  void Begin();
  // Applies every queued change now.
  void Apply();
  // After a run: applies what is left and stops the steady rate.
  void End();
  // The owner is going away during a run: a worker waiting for a message box goes on at
  // once, and nothing more is shown.
  void Abandon();

  // IStatusTextControl, IProgressControl
  void SetWindowText(const QString& text) override;
  void SetPos(int position) override;
  void SetPace(const QString& text) override;
  // IMessageBoxes: shown after every change queued before it; returns once it is closed.
  void ShowMessage(const QString& text) override;
  // IStatusGrid
  StatusRow CreateRow(int cellCount) override;
  void SetCellValue(StatusRow row, int cell, const QVariant& value) override;
  void AppendRow(StatusRow row) override;
  void AdjustLayout() override;
  void EnsureRowVisible(StatusRow row) override;
  void SetCellColors(StatusRow row, int cell, CellColors colors) override;

 private:
  enum class ChangeKind { Text, Progress, Pace, CreateRow, CellValue, Append, Layout, Visible, Colors };
  struct Change {
    ChangeKind kind;
    StatusRow row = STATUSROW_NULL;  // our handle
    int cell = 0;                    // cell, or cell count for CreateRow, or position
    QVariant value;
    CellColors colors;
  };

  // Any thread; takes mutex_.
  void Queue(Change change);
  // User-interface thread; mutex_ not held (it touches widgets and the grid).
  void ApplyChange(const Change& change);

  // User-interface thread only.
  QLabel& statusText_;
  QProgressBar& progress_;
  QLabel& paceText_;
  IStatusGrid& grid_;
  vq::kit::IDialogs& dialogs_;
  QWidget& owner_;
  QTimer timer_;

  mutable std::mutex mutex_;
  std::condition_variable messageClosed_;  // waited on with mutex_ held
  std::vector<Change> queue_;              // GUARDED_BY(mutex_)
  StatusRow nextRow_ = 1;                  // GUARDED_BY(mutex_)
  bool abandoned_ = false;                 // GUARDED_BY(mutex_)
  // User-interface thread only: our handles to the grid's.
  std::unordered_map<StatusRow, StatusRow> gridRows_;
};

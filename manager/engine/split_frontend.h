// What a split reports to its front end: the folder being processed, the
// progress, the status rows and messages for the user. Every call comes from
// the run's worker thread. The window front end queues the text, the progress
// and the rows for the user-interface thread and returns at once; only
// ShowMessage waits, for the user's answer. The command line and the tests
// implement them directly.
#pragma once

#include "manager/engine/status_grid.h"

#include <QEvent>
#include <QString>

// Posted to the notify object of a CThreadSplitPST once its run has ended.
inline const QEvent::Type kSplitFinishedEvent =
    static_cast<QEvent::Type>(QEvent::registerEventType());

class IStatusTextControl {
 public:
  virtual ~IStatusTextControl() = default;
  virtual void SetWindowText(const QString& text) = 0;
};

class IProgressControl {
 public:
  virtual ~IProgressControl() = default;
  // Position in the range 0 to 100.
  virtual void SetPos(int position) = 0;
  // Elapsed time, time left and documents per second (SplitPace::Text).
  virtual void SetPace(const QString& text) { static_cast<void>(text); }
};

class IMessageBoxes {
 public:
  virtual ~IMessageBoxes() = default;
  // An OK message box with the application name as caption; returns once the
  // user has closed it.
  virtual void ShowMessage(const QString& text) = 0;
};

// The front end's four outputs; each may be null (nothing shown there). The
// objects must outlive the run.
struct SplitFrontEnd {
  IStatusTextControl* statusText = nullptr;
  IProgressControl* progress = nullptr;
  IStatusGrid* statusGrid = nullptr;
  IMessageBoxes* messages = nullptr;
};

// What a split reports to its front end besides the status grid: the folder
// being processed, the progress, and messages for the user. Calls come from
// the split's threads. The window front end queues the text and the progress
// for the user-interface thread and returns at once; only ShowMessage waits,
// for the user's answer. The command line and the tests implement them
// directly.
#pragma once

#include <QEvent>
#include <QString>

// Posted (both parameters 0) to the split dialog when the worker has finished,
// and to the notify object when the split dialog is destroyed.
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
};

class IMessageBoxes {
 public:
  virtual ~IMessageBoxes() = default;
  // An OK message box with the application name as caption; returns once the
  // user has closed it.
  virtual void ShowMessage(const QString& text) = 0;
};

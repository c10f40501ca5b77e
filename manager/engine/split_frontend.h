// What a split reports to its front end besides the status grid: the folder
// being processed, the progress, and messages for the user. The window
// front end hands each call to the user-interface thread and waits; the
// command line and the tests implement them directly. Calls come from the
// split's worker thread.
#pragma once

#include <QEvent>
#include <QString>

// Posted (both parameters 0) to the split dialog when the worker has finished,
// and to the notify object when the split dialog is destroyed.
inline constexpr QEvent::Type kSplitFinishedEvent = static_cast<QEvent::Type>(1319);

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

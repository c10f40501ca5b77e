// The running manager's answer to a second start: it listens on a local socket beside its
// single-instance lock, and a second start asks it there to bring its window to the front
// before it says that another instance runs and ends.
#pragma once

#include <QLocalServer>
#include <QObject>
#include <QString>

class QWidget;

class CRaiseListener : public QObject {
 public:
  // Listens for the mutex `mutexName` (whose lock this process holds); `window` must outlive
  // the listener and comes to the front on every request.
  CRaiseListener(const QString& mutexName, QWidget& window);
  bool IsListening() const { return server_.isListening(); }

 private:
  QLocalServer server_;
  QWidget& window_;
};

// Asks the instance holding `mutexName` to raise its window; false when none answered.
bool AskRunningInstanceToRaise(const QString& mutexName);

// Shows `window` restored (not minimised), raised and activated.
void BringToFront(QWidget& window);

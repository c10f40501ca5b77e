/*
 * Lets a second start reach the first through a local socket whose path both sides derive from the
 * same mutex name. The connection itself is the whole request: no bytes are exchanged, and the
 * listener drops the client and raises its window.
 */
#include "manager/app/instance_raise.h"

#include "platform/os/singleinstancemutex.h"

#include <QLocalSocket>
#include <QWidget>

namespace {

constexpr int kConnectTimeoutMs = 1000;

// Beside the lock file: "<name>.raise" in place of "<name>.lock".
QString SocketPath(const QString& mutexName) {
  QString path = vq::os::SingleInstanceMutex::lockFilePath(mutexName);
  if (path.isEmpty()) return path;
  // Chops five characters without looking at them, so the lock path has to end in ".lock".
  path.chop(QStringLiteral(".lock").size());
  return path + QStringLiteral(".raise");
}

}  // namespace

CRaiseListener::CRaiseListener(const QString& mutexName, QWidget& window) : window_(window) {
  const QString path = SocketPath(mutexName);
  if (path.isEmpty()) return;
  // Only the lock's holder gets here: a socket left by a crashed holder may go.
  QLocalServer::removeServer(path);
  server_.setSocketOptions(QLocalServer::UserAccessOption);
  // When listening fails the object stays but never raises anything; IsListening() tells.
  if (!server_.listen(path)) return;
  connect(&server_, &QLocalServer::newConnection, this, [this] {
    while (QLocalSocket* client = server_.nextPendingConnection()) client->deleteLater();
    BringToFront(window_);
  });
}

bool AskRunningInstanceToRaise(const QString& mutexName) {
  const QString path = SocketPath(mutexName);
  if (path.isEmpty()) return false;
  QLocalSocket socket;
  socket.connectToServer(path);
  if (!socket.waitForConnected(kConnectTimeoutMs)) return false;
  socket.disconnectFromServer();
  return true;
}

void BringToFront(QWidget& window) {
  // Clears only the minimised bit, so a maximised window comes back maximised.
  window.setWindowState((window.windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
  window.show();
  window.raise();
  window.activateWindow();
}

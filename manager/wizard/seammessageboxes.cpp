/*
 * Shows a message directly when called on this object's own thread, and otherwise hands it to that
 * thread and blocks.
 */
#include "manager/wizard/seammessageboxes.h"

#include "platform/kit/dialogs.h"

#include <QThread>
#include <QWidget>

CSeamMessageBoxes::CSeamMessageBoxes(vq::kit::IDialogs& dialogs, QWidget* owner)
    : m_dialogs(dialogs), m_pOwner(owner) {}

void CSeamMessageBoxes::ShowMessage(const QString& text) {
  // A blocking queued call to the current thread would deadlock, so this case must call directly.
  if (QThread::currentThread() == thread()) {
    m_dialogs.Message(m_pOwner, text);
    return;
  }
  QMetaObject::invokeMethod(
      this, [this, text] { m_dialogs.Message(m_pOwner, text); }, Qt::BlockingQueuedConnection);
}

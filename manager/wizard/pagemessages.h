// The wizard's custom events. Each carries the sender's parameter and, for the ones that
// are sent (not posted), the receiver's result: send the event, then read `result`.
#pragma once

#include <QEvent>

namespace wizard {

// Posted by the sheet to itself once it is built: wParam is the page to show; -1 is ignored.
inline const QEvent::Type kShowPageMessage = static_cast<QEvent::Type>(QEvent::registerEventType());
// Posted to a page when it has been shown. wParam: the source page gets 1 when the
// "Add New NSF" command showed it (it then opens its file dialog), otherwise 0.
inline const QEvent::Type kPageEnteredMessage =
    static_cast<QEvent::Type>(QEvent::registerEventType());
// Sent to the current page before the wizard goes back; a nonzero result keeps it there.
inline const QEvent::Type kLeavePageMessage =
    static_cast<QEvent::Type>(QEvent::registerEventType());
// Sent to the current page before the wizard goes on: validate and commit; a nonzero
// result keeps the wizard on the page (which has shown its own message).
inline const QEvent::Type kCommitPageMessage =
    static_cast<QEvent::Type>(QEvent::registerEventType());

class CPageMessage : public QEvent {
 public:
  CPageMessage(QEvent::Type type, long long wParam) : QEvent(type), m_wParam(wParam) {}
  long long m_wParam;
  long long m_result = 0;
};

}  // namespace wizard

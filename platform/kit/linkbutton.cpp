/*
 * Opens the button's target through the dialog seam when clicked; the text shows the address
 * alone, the tool tip also its prefix.
 */
#include "platform/kit/linkbutton.h"

#include "platform/kit/dialogs.h"

namespace vq::kit {

CLinkButton::CLinkButton(IDialogs& dialogs, QWidget* parent) : QPushButton(parent), m_dialogs(dialogs) {
  setFlat(true);
  setCursor(Qt::PointingHandCursor);
  setStyleSheet(QStringLiteral(
      "QPushButton { color: #0645ad; text-decoration: underline; border: none; background: transparent; "
      "text-align: left; padding: 0; }"));
  // Queued, so the handler runs from the event loop once the click has been dealt with, and a
  // modal message box does not start inside it.
  connect(
      this, &QPushButton::clicked, this,
      [this] {
        if (!m_dialogs.OpenWithDesktop(Target()) && !m_strNotOpened.isEmpty())
          m_dialogs.Message(this, m_strNotOpened.arg(Target()));
      },
      Qt::QueuedConnection);
}

void CLinkButton::SetUrl(const QString& address, const QString& prefix) {
  m_strAddress = address;
  m_strPrefix = prefix;
  setText(address);
  setAccessibleName(address);
  setToolTip(Target());
}

}  // namespace vq::kit

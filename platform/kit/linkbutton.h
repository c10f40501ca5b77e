// A push button drawn as a link: its text is the address it opens (with a prefix such as
// "mailto:" in front when given), handed to the desktop through the dialog seam.
#pragma once

#include <QPushButton>

namespace vq::kit {

class IDialogs;

class CLinkButton : public QPushButton {
  Q_OBJECT

 public:
  CLinkButton(IDialogs& dialogs, QWidget* parent = nullptr);

  void SetUrl(const QString& address, const QString& prefix = QString());
  // What a click opens: the prefix followed by the address.
  QString Target() const { return m_strPrefix + m_strAddress; }
  // The message shown when no program of the desktop takes Target(), %1 standing for it;
  // empty (the default) shows none.
  void SetNotOpenedText(const QString& text) { m_strNotOpened = text; }

 private:
  IDialogs& m_dialogs;
  QString m_strAddress;
  QString m_strPrefix;
  QString m_strNotOpened;
};

}  // namespace vq::kit

// The framework's message box: the caller's text and caption, an OK button and the warning
// icon (the information icon for showInformationBox); returns when the user has dismissed it.
//
// With VQ_AUTOTEST_MESSAGES=1 in the environment every box, once it is on screen, is written
// to stderr as one line and then accepted, so that tests can drive the real programs
// headless:
//   vq-message-box icon=warning buttons=ok caption="..." text="..."
// (in the quoted parts \ " line feed, carriage return and tab are written \\ \" \n \r \t).
#pragma once

#include <QString>

class QWidget;

namespace vq::os {

void showMessageBox(const QString& text, const QString& caption, QWidget* parent = nullptr);
void showInformationBox(const QString& text, const QString& caption, QWidget* parent = nullptr);

}  // namespace vq::os

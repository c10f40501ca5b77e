/*
 * Carries out the dialog interface with Qt's static file dialogs, a question box and the message
 * box and desktop helpers of vq::os. The calls that show a dialog take the parent and texts from
 * the caller, and no state is kept between them. An empty caption is replaced before the box is
 * made.
 */
#include "platform/kit/qtdialogs.h"

#include "platform/os/messagebox.h"
#include "platform/os/shellopen.h"

#include <QCoreApplication>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>

namespace vq::kit {

// Returns a null string when the user cancels, so callers test for empty.
QString CQtDialogs::OpenFile(QWidget* parent, const QString& caption, const QString& directory,
                             const QString& filter) {
  return QFileDialog::getOpenFileName(parent, caption, directory, filter);
}

QString CQtDialogs::SaveFile(QWidget* parent, const QString& caption, const QString& directory,
                             const QString& filter) {
  return QFileDialog::getSaveFileName(parent, caption, directory, filter);
}

QString CQtDialogs::ChooseFolder(QWidget* parent, const QString& caption,
                                 const QString& directory) {
  return QFileDialog::getExistingDirectory(parent, caption, directory);
}

void CQtDialogs::Message(QWidget* parent, const QString& text, const QString& caption) {
  vq::os::showMessageBox(text, caption.isEmpty() ? QCoreApplication::applicationName() : caption,
                         parent);
}

void CQtDialogs::Information(QWidget* parent, const QString& text, const QString& caption) {
  vq::os::showInformationBox(
      text, caption.isEmpty() ? QCoreApplication::applicationName() : caption, parent);
}

// Builds the box without showing it, and the caller owns the result; Question runs it and other
// callers can draw it.
std::unique_ptr<QMessageBox> CQtDialogs::MakeQuestionBox(QWidget* parent, const QString& text,
                                                         const QString& caption) {
  return std::make_unique<QMessageBox>(QMessageBox::NoIcon,
                                       caption.isEmpty() ? kConfirmationCaption : caption, text,
                                       QMessageBox::Yes | QMessageBox::No, parent);
}

// Closing the box or pressing Escape counts as No. The temporary box lives until the comparison is
// done, so it outlasts exec().
bool CQtDialogs::Question(QWidget* parent, const QString& text, const QString& caption) {
  return MakeQuestionBox(parent, text, caption)->exec() == QMessageBox::Yes;
}

int CQtDialogs::RunModal(QDialog& dialog) { return dialog.exec(); }

bool CQtDialogs::OpenWithDesktop(const QString& target) { return vq::os::openWithDesktop(target); }

}  // namespace vq::kit

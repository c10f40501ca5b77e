/*
 * Shows real dialogs and waits for the user. The three file choosers share one path: a dialog is
 * built for its kind, fitted to the screen, run modally and reduced to one path, empty on cancel.
 * Message texts pass through the translator first, while desktop opening and plain message boxes
 * are left to the platform layer.
 */
#include "platform/kit/qtdialogs.h"

#include "platform/kit/screen_fit.h"
#include "platform/os/messagebox.h"
#include "platform/os/shellopen.h"

#include <QCoreApplication>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>

namespace vq::kit {

std::unique_ptr<QFileDialog> CQtDialogs::MakeFileDialog(QWidget* parent, FileDialogKind kind,
                                                        const QString& caption,
                                                        const QString& directory,
                                                        const QString& filter) {
  auto dialog = std::make_unique<QFileDialog>(parent, caption, directory, filter);
  switch (kind) {
    // Opening keeps Qt's default accept mode and asks for a file that exists; saving keeps the
    // default file mode, which lets a new name be typed.
    case FILE_DIALOG_OPEN: dialog->setFileMode(QFileDialog::ExistingFile); break;
    case FILE_DIALOG_SAVE: dialog->setAcceptMode(QFileDialog::AcceptSave); break;
    case FILE_DIALOG_FOLDER:
      dialog->setFileMode(QFileDialog::Directory);
      dialog->setOption(QFileDialog::ShowDirsOnly);
      break;
  }
  FitToAvailableArea(*dialog);
  return dialog;
}

namespace {

// A message is one of the system's English texts; an installed translator shows it in the
// user's language (a text with its placeholders filled in stays as it is).
QString Shown(const QString& text) {
  // The English text itself is the lookup key in the "Messages" context, so rewording a message
  // loses its translation; a text not found comes back unchanged.
  return QCoreApplication::translate("Messages", text.toUtf8().constData());
}

QString RunFileDialog(QFileDialog& dialog) {
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().first();
}

}  // namespace

QString CQtDialogs::OpenFile(QWidget* parent, const QString& caption, const QString& directory,
                             const QString& filter) {
  // The temporary owner lives to the end of this full expression, so the dialog outlasts exec and
  // the reading of its selection.
  return RunFileDialog(*MakeFileDialog(parent, FILE_DIALOG_OPEN, caption, directory, filter));
}

QString CQtDialogs::SaveFile(QWidget* parent, const QString& caption, const QString& directory,
                             const QString& filter) {
  return RunFileDialog(*MakeFileDialog(parent, FILE_DIALOG_SAVE, caption, directory, filter));
}

QString CQtDialogs::ChooseFolder(QWidget* parent, const QString& caption,
                                 const QString& directory) {
  return RunFileDialog(*MakeFileDialog(parent, FILE_DIALOG_FOLDER, caption, directory, {}));
}

void CQtDialogs::Message(QWidget* parent, const QString& text, const QString& caption) {
  // Only the text is translated here: a caption is shown as given, so the caller passes it already
  // translated. Question translates its caption too.
  vq::os::showMessageBox(Shown(text),
                         caption.isEmpty() ? QCoreApplication::applicationName() : caption, parent);
}

void CQtDialogs::Information(QWidget* parent, const QString& text, const QString& caption) {
  vq::os::showInformationBox(
      Shown(text), caption.isEmpty() ? QCoreApplication::applicationName() : caption, parent);
}

std::unique_ptr<QMessageBox> CQtDialogs::MakeQuestionBox(QWidget* parent, const QString& text,
                                                         const QString& caption) {
  return std::make_unique<QMessageBox>(QMessageBox::NoIcon,
                                       Shown(caption.isEmpty() ? kConfirmationCaption : caption),
                                       Shown(text), QMessageBox::Yes | QMessageBox::No, parent);
}

bool CQtDialogs::Question(QWidget* parent, const QString& text, const QString& caption) {
  // Anything but Yes, such as closing the box, counts as No.
  return MakeQuestionBox(parent, text, caption)->exec() == QMessageBox::Yes;
}

int CQtDialogs::RunModal(QDialog& dialog) {
  // Sized before exec, which returns only when the dialog has closed.
  FitToAvailableArea(dialog);
  return dialog.exec();
}

bool CQtDialogs::OpenWithDesktop(const QString& target) { return vq::os::openWithDesktop(target); }

}  // namespace vq::kit

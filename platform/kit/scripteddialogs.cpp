/*
 * Stands in for real dialogs: a call logs what it was asked, then answers from the front of a
 * queue filled beforehand or with a default. Modal dialogs differ in that the real dialog is shown
 * and a queued script acts on it.
 */
#include "platform/kit/scripteddialogs.h"

#include "platform/kit/screen_fit.h"

#include <QCoreApplication>
#include <QDialog>

namespace vq::kit {

QStringList CScriptedDialogs::Texts(DialogRequest::Kind kind) const {
  QStringList texts;
  for (const DialogRequest& request : requests_) {
    if (request.kind == kind) texts << request.text;
  }
  return texts;
}

// Serves OpenFile, SaveFile and ChooseFolder alike, so paths must be queued in the order of the
// requests, whatever their kind.
QString CScriptedDialogs::NextPath() {
  if (paths_.empty()) return {};
  QString path = paths_.front();
  paths_.pop_front();
  return path;
}

QString CScriptedDialogs::OpenFile(QWidget*, const QString& caption, const QString& directory,
                                   const QString& filter) {
  requests_.append({DialogRequest::OpenFile, caption, directory, filter});
  return NextPath();
}

QString CScriptedDialogs::SaveFile(QWidget*, const QString& caption, const QString& directory,
                                   const QString& filter) {
  requests_.append({DialogRequest::SaveFile, caption, directory, filter});
  return NextPath();
}

QString CScriptedDialogs::ChooseFolder(QWidget*, const QString& caption,
                                       const QString& directory) {
  requests_.append({DialogRequest::ChooseFolder, caption, directory, {}});
  return NextPath();
}

void CScriptedDialogs::Message(QWidget*, const QString& text, const QString& caption) {
  requests_.append({DialogRequest::Message,
                    caption.isEmpty() ? QCoreApplication::applicationName() : caption, text, {}});
}

void CScriptedDialogs::Information(QWidget*, const QString& text, const QString& caption) {
  requests_.append({DialogRequest::Information,
                    caption.isEmpty() ? QCoreApplication::applicationName() : caption, text, {}});
}

bool CScriptedDialogs::Question(QWidget*, const QString& text, const QString& caption) {
  requests_.append(
      {DialogRequest::Question, caption.isEmpty() ? kConfirmationCaption : caption, text, {}});
  if (questions_.empty()) return false;
  const bool yes = questions_.front();
  questions_.pop_front();
  return yes;
}

int CScriptedDialogs::RunModal(QDialog& dialog) {
  requests_.append({DialogRequest::Modal, dialog.windowTitle(), dialog.objectName(), {}});
  // Shown and given one turn of the event loop, as exec() would, so that code run at
  // start-up (including a dialog that ends itself) behaves as in the program.
  dialog.setModal(true);
  // For a dialog still hidden here this changes the size only; the position is left to show().
  FitToAvailableArea(dialog);
  dialog.show();
  QCoreApplication::processEvents();
  // Stays Rejected when the dialog is still open and no script is queued.
  int result = QDialog::Rejected;
  if (!modals_.empty()) {
    // Taken off the queue before it runs, so a script that leads to another RunModal hands that
    // call the next script and not itself.
    ModalScript script = std::move(modals_.front());
    modals_.pop_front();
    // A dialog that closed itself during processEvents() still uses up its script, which is then
    // not called: the dialog's own result counts.
    if (dialog.isVisible()) result = script(dialog);
    else result = dialog.result();
  } else if (!dialog.isVisible()) {
    result = dialog.result();
  }
  dialog.hide();
  return result;
}

bool CScriptedDialogs::OpenWithDesktop(const QString& target) {
  requests_.append({DialogRequest::OpenWithDesktop, {}, target, {}});
  return openResult_;
}

}  // namespace vq::kit

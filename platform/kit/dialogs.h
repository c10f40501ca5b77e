// The one seam through which the window shows system dialogs, message boxes and modal
// dialogs of its own, and hands files and addresses to the desktop. The program uses
// CQtDialogs (Qt's own dialogs); tests and the screenshot mode use CScriptedDialogs, which
// answers from a queue and records every request, so nothing waits for a person.
//
// How code uses it: whoever shows a dialog takes an IDialogs& from its owner (the wizard
// sheet hands its own to every page through CVSMainSheet::Dialogs()) and never calls
// QFileDialog, QMessageBox, QDialog::exec or QDesktopServices directly.
#pragma once

#include <QString>
#include <QtGlobal>

class QDialog;
class QWidget;

namespace vq::kit {

class IDialogs {
 public:
  virtual ~IDialogs() = default;

  // The chosen path, or empty when the user cancelled. `filter` as QFileDialog takes it.
  virtual QString OpenFile(QWidget* parent, const QString& caption, const QString& directory,
                           const QString& filter) = 0;
  virtual QString SaveFile(QWidget* parent, const QString& caption, const QString& directory,
                           const QString& filter) = 0;
  virtual QString ChooseFolder(QWidget* parent, const QString& caption,
                               const QString& directory) = 0;

  // An OK message box with the warning icon; `caption` empty means the application name.
  virtual void Message(QWidget* parent, const QString& text, const QString& caption = {}) = 0;
  // The same box with the information icon, for what is news rather than a warning.
  virtual void Information(QWidget* parent, const QString& text, const QString& caption = {}) = 0;
  // Yes and No, no icon, caption "Confirmation" unless given; true for Yes.
  virtual bool Question(QWidget* parent, const QString& text, const QString& caption = {}) = 0;

  // Runs one of the program's own modal dialogs, sized first to fit its screen's available
  // area (FitToAvailableArea); returns its QDialog result code.
  virtual int RunModal(QDialog& dialog) = 0;

  // Hands a file path or an address (https:, mailto:) to the desktop's handler; false when
  // none took it.
  virtual bool OpenWithDesktop(const QString& target) = 0;
};

inline const QString kConfirmationCaption =
    QStringLiteral(QT_TRANSLATE_NOOP("Messages", "Confirmation"));

}  // namespace vq::kit

// The program's dialog seam: Qt's file dialogs and message boxes, QDialog::exec, and the
// desktop's handler for files and addresses.
#pragma once

#include "platform/kit/dialogs.h"

#include <memory>

class QFileDialog;
class QMessageBox;

namespace vq::kit {

class CQtDialogs : public IDialogs {
 public:
  QString OpenFile(QWidget* parent, const QString& caption, const QString& directory,
                   const QString& filter) override;
  QString SaveFile(QWidget* parent, const QString& caption, const QString& directory,
                   const QString& filter) override;
  QString ChooseFolder(QWidget* parent, const QString& caption, const QString& directory) override;
  void Message(QWidget* parent, const QString& text, const QString& caption = {}) override;
  void Information(QWidget* parent, const QString& text, const QString& caption = {}) override;
  bool Question(QWidget* parent, const QString& text, const QString& caption = {}) override;
  int RunModal(QDialog& dialog) override;
  bool OpenWithDesktop(const QString& target) override;

  enum FileDialogKind { FILE_DIALOG_OPEN, FILE_DIALOG_SAVE, FILE_DIALOG_FOLDER };
  // The file dialog OpenFile, SaveFile and ChooseFolder run, sized to fit the screen's
  // available area (also used to picture and test it).
  static std::unique_ptr<QFileDialog> MakeFileDialog(QWidget* parent, FileDialogKind kind,
                                                     const QString& caption,
                                                     const QString& directory,
                                                     const QString& filter);
  // The box Question shows (also used to picture it).
  static std::unique_ptr<QMessageBox> MakeQuestionBox(QWidget* parent, const QString& text,
                                                      const QString& caption = {});
};

}  // namespace vq::kit

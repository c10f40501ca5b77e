// A dialog seam that answers without a person: each request takes the next queued answer of
// its kind (or the default when the queue is empty) and is written to Requests() first.
//
//   vq::kit::CScriptedDialogs dialogs;
//   dialogs.QueueQuestion(false);                       // the next question is answered No
//   dialogs.QueueModal([](QDialog& d) { ...; return int(QDialog::Accepted); });
//   ... drive the window ...
//   QCOMPARE(dialogs.Requests().last().text, "Are you sure ...");
//
// Defaults: file dialogs cancel (empty path), questions answer No, modal dialogs are
// initialised (shown and processed once, so their start-up code runs) and rejected,
// desktop opens succeed and are not performed.
#pragma once

#include "platform/kit/dialogs.h"

#include <QList>
#include <QString>

#include <deque>
#include <functional>

namespace vq::kit {

struct DialogRequest {
  enum Kind { OpenFile, SaveFile, ChooseFolder, Message, Question, Modal, OpenWithDesktop, Information };
  Kind kind;
  QString caption;  // the caption as it would be shown (defaults filled in)
  QString text;     // message, information or question text; the dialog's object name for Modal;
                    // the target for OpenWithDesktop; the start directory for file dialogs
  QString filter;   // file dialogs only
};

class CScriptedDialogs : public IDialogs {
 public:
  using ModalScript = std::function<int(QDialog&)>;

  void QueuePath(const QString& path) { paths_.push_back(path); }  // file and folder dialogs
  void QueueQuestion(bool yes) { questions_.push_back(yes); }
  void QueueModal(ModalScript script) { modals_.push_back(std::move(script)); }
  void SetOpenWithDesktopResult(bool result) { openResult_ = result; }

  const QList<DialogRequest>& Requests() const { return requests_; }
  // The texts of the requests of one kind, in order.
  QStringList Texts(DialogRequest::Kind kind) const;
  void ClearRequests() { requests_.clear(); }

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

 private:
  QString NextPath();

  std::deque<QString> paths_;
  std::deque<bool> questions_;
  std::deque<ModalScript> modals_;
  bool openResult_ = true;
  QList<DialogRequest> requests_;
};

}  // namespace vq::kit

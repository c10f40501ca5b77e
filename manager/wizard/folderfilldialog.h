// CDlgFolderFill: the modal "Please wait..." dialog behind which a worker opens the source
// database and fills the folder tree.
//
// The worker starts when the dialog is first shown and posts 1319 to it when it has left
// Notes; only then does the dialog close. Stop (also Esc and the close box) asks whether to
// stop: Yes sets the source object's stop state to 1, No back to 0; while the question is
// open the state is 2, which the fill does not treat as a stop. A fill that ends while the
// question is open closes the dialog once the question has been answered.
#pragma once

#include <QDialog>
#include <QEvent>
#include <QString>

#include <memory>

class CVelmoraNSFFileManager;
class IFolderTree;
class QLabel;
class QPushButton;
class QThread;

namespace vq::kit {
class IDialogs;
}

class CDlgFolderFill : public QDialog {
  Q_OBJECT

 public:
  static constexpr QEvent::Type kFillDoneMessage = static_cast<QEvent::Type>(1319);
  static inline const QString kCaption = QStringLiteral("Please wait...");
  static inline const QString kWaitText = QStringLiteral("Please wait while the process is running.");

  // `dialogs` asks the stop question; it must outlive the dialog.
  CDlgFolderFill(vq::kit::IDialogs& dialogs, QWidget* parent = nullptr);
  // Waits for a worker that is still running (serving its calls to the tree meanwhile).
  ~CDlgFolderFill() override;

  // Set before the dialog runs.
  IFolderTree* m_pTree = nullptr;
  CVelmoraNSFFileManager* m_pManager = nullptr;
  QString m_strPath;

  // True once the worker has ended and its end message has been handled.
  bool IsFillDone() const { return m_bFillDone; }
  // Once the fill is done: why the tree stayed empty (empty when it did not).
  const QString& FillError() const { return m_strFillError; }
  // Processes events until the fill has ended; nothing when it never started.
  void WaitForFill();

  QPushButton* StopButton() const { return m_pStop; }
  QLabel* TextLabel() const { return m_pText; }

 public slots:
  void reject() override;  // Stop, Esc and the close box

 protected:
  void showEvent(QShowEvent* event) override;
  void customEvent(QEvent* event) override;

 private:
  void OnInitDialog();
  void OnFillDone();

  vq::kit::IDialogs& m_dialogs;
  QLabel* m_pText = nullptr;
  QPushButton* m_pOk = nullptr;
  QPushButton* m_pStop = nullptr;
  std::unique_ptr<QThread> m_pWorker;
  bool m_bStarted = false;
  bool m_bFillDone = false;
  bool m_bAsking = false;
  bool m_bCloseWhenAnswered = false;
  QString m_strFillError;  // written by the worker, read once it has ended
};

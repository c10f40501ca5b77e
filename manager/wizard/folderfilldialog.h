// CDlgFolderFill: the modal "Please wait..." dialog behind which a worker opens the source
// database and fills the folder tree.
//
// The worker starts when the dialog is first shown, fills a tree in memory and posts its
// end to the dialog when it has left Notes; the dialog then appends that tree's items to
// m_pTree on the user-interface thread and closes. The worker never touches m_pTree. Stop (also Esc
// and the close box) asks whether to stop: Yes sets the source object's stop state to 1, No back to
// 0; while the question is open the state is 2, which the fill does not treat as a stop. A fill
// that ends while the question is open closes the dialog once the question has been answered.
#pragma once

#include "manager/notes/memory_folder_tree.h"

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
  static inline const QEvent::Type kFillDoneMessage =
      static_cast<QEvent::Type>(QEvent::registerEventType());
  static inline const QString kCaption =
      QStringLiteral(QT_TRANSLATE_NOOP("Window", "Please wait..."));
  static inline const QString kWaitText =
      QStringLiteral(QT_TRANSLATE_NOOP("Window", "Please wait while the process is running."));

  // `dialogs` asks the stop question; it must outlive the dialog.
  CDlgFolderFill(vq::kit::IDialogs& dialogs, QWidget* parent = nullptr);
  // Waits for a worker that is still running.
  ~CDlgFolderFill() override;

  // Set before the dialog runs. m_pTree receives the items once the fill has ended;
  // m_pFillTree, when set, is the tree the worker fills in place of the dialog's own.
  IFolderTree* m_pTree = nullptr;
  CMemoryFolderTree* m_pFillTree = nullptr;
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
  CMemoryFolderTree m_fillTree;
  CMemoryFolderTree* m_pFilling = nullptr;  // the worker's tree while it runs
};

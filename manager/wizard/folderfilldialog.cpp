/*
 * Runs the folder fill on a worker thread while the dialog keeps handling events. The first
 * showEvent starts the worker, its posted message leads through customEvent to OnFillDone, and
 * there the result is copied and the dialog accepted. reject only changes the stop state, so after
 * a Yes the dialog still waits for that message. The flags are read and written on the dialog's
 * own thread.
 */
#include "manager/wizard/folderfilldialog.h"

#include "manager/notes/folder_fill_work.h"
#include "manager/notes/folder_tree_copy.h"
#include "manager/notes/messages.h"
#include "manager/notes/nsf_file_manager.h"
#include "manager/notes/run_state.h"
#include "platform/kit/dialogs.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>

CDlgFolderFill::CDlgFolderFill(vq::kit::IDialogs& dialogs, QWidget* parent)
    : QDialog(parent), m_dialogs(dialogs) {
  setObjectName(QStringLiteral("folderFillDialog"));
  setWindowTitle(QCoreApplication::translate("Window", kCaption.toUtf8().constData()));
  setAccessibleName(windowTitle());
  m_pText = new QLabel(
      QCoreApplication::translate("Window", "Please wait for collecting the data. "), this);
  m_pText->setObjectName(QStringLiteral("fillText"));
  m_pOk = new QPushButton(QStringLiteral("OK"), this);
  m_pOk->setAccessibleName(m_pOk->text());
  m_pOk->hide();
  m_pStop = new QPushButton(QCoreApplication::translate("Window", "Stop"), this);
  m_pStop->setObjectName(QStringLiteral("fillStop"));
  m_pStop->setAccessibleName(m_pStop->text());
  // Otherwise QDialog could make Stop the button that Enter presses.
  m_pStop->setAutoDefault(false);
  connect(m_pStop, &QPushButton::clicked, this, &CDlgFolderFill::reject);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(m_pStop);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_pText);
  layout->addLayout(buttons);
  resize(320, 110);
}

// The worker writes to members of this object, so it must have ended before they are destroyed.
CDlgFolderFill::~CDlgFolderFill() { WaitForFill(); }

void CDlgFolderFill::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!m_bStarted) OnInitDialog();
}

void CDlgFolderFill::OnInitDialog() {
  m_bStarted = true;
  m_pText->setText(QCoreApplication::translate("Window", kWaitText.toUtf8().constData()));
  m_pText->setAccessibleName(m_pText->text());
  if (m_pManager == nullptr || m_pTree == nullptr) {
    // Nothing to fill: end as a fill that found nothing would.
    QCoreApplication::postEvent(this, new QEvent(kFillDoneMessage));
    return;
  }
  // Clears a stop left by an earlier fill before the worker can see it.
  m_pManager->SetFillStopState(RUN_STATE_RUNNING);
  CVelmoraNSFFileManager* manager = m_pManager;
  CMemoryFolderTree* tree = m_pFillTree != nullptr ? m_pFillTree : &m_fillTree;
  tree->DeleteAllItems();
  m_pFilling = tree;
  const QString path = m_strPath;
  m_strFillError.clear();
  m_pWorker.reset(QThread::create([manager, tree, path, this] {
    FolderFillWork(*manager, path, *tree, m_strFillError);  // has left Notes when it returns
    QCoreApplication::postEvent(this, new QEvent(kFillDoneMessage));
  }));
  m_pWorker->start(QThread::NormalPriority);
}

void CDlgFolderFill::customEvent(QEvent* event) {
  if (event->type() == kFillDoneMessage) OnFillDone();
  else QDialog::customEvent(event);
}

void CDlgFolderFill::OnFillDone() {
  // Joining the thread first makes its tree and error text complete before they are read here.
  if (m_pWorker) m_pWorker->wait();  // it posted its message as its last act
  if (m_pFilling != nullptr && m_pTree != nullptr) CopyFolderTree(*m_pFilling, *m_pTree);
  m_pFilling = nullptr;
  m_bFillDone = true;
  if (m_pManager != nullptr) m_pManager->SetFillStopState(RUN_STATE_RUNNING);
  // Accepting now would close the dialog beneath its open question; reject does it after the
  // answer.
  if (m_bAsking) {
    m_bCloseWhenAnswered = true;
    return;
  }
  accept();
}

void CDlgFolderFill::reject() {
  // Esc and the close box get here even while Stop is disabled, so the flag keeps a second
  // question from opening.
  if (m_bAsking || m_bFillDone) return;
  m_pStop->setEnabled(false);
  if (m_pManager != nullptr) m_pManager->SetFillStopState(RUN_STATE_PAUSED);
  m_bAsking = true;
  const bool yes = m_dialogs.Question(this, kMsgFillStopQuestion, vq::kit::kConfirmationCaption);
  m_bAsking = false;
  if (m_pManager != nullptr) m_pManager->SetFillStopState(yes ? RUN_STATE_STOP : RUN_STATE_RUNNING);
  if (!yes) m_pStop->setEnabled(true);
  if (m_bCloseWhenAnswered) accept();
}

void CDlgFolderFill::WaitForFill() {
  if (!m_bStarted) return;
  while (!m_bFillDone) {
    // m_bFillDone is set by the posted message, so waiting on the thread alone would not end this
    // loop.
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
}

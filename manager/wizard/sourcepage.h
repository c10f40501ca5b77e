// CDlgSourcePage: page 0 of the wizard, where the user picks the source NSF file with the
// file dialog or the NSF file search (or types, pastes or drops its path), and sees its size,
// its title and its document count.
//
// Choosing a file reads its size and hands the formatting to a short worker; the window's
// input (the frame's menu bar, tool bar and both panes, through the host) stays off from then
// until the worker's end event (kSizeShownMessage) has been handled, so Next can never see a
// half-shown size. The size read goes into the wizard state at once. On Next the page puts the
// path into the options record, releases the host's source object and session, starts a new
// session and puts a new source object (not yet opened) into the host, and marks the tree
// unfilled in the wizard state: the operation page then fills its folder tree again on its
// next arrival. A file in Notes' own format is read whole here, on this thread and without
// the Notes layer (refused with the reason when it cannot be), and put into the wizard state
// in place of a source object.
//
// The title and the count are read by a worker of their own (kSourceDescribedMessage) that
// leaves the window's input on: a big file in Notes' own format takes a while. One runs at a
// time; a file chosen meanwhile is read once it has ended, and what it read of an earlier file
// is dropped. The worker keeps the process's Notes session initialised with a session object
// of the page's, so Next (which waits for it before it ends the host's session) and the
// sheet's end can never pull the session away under it. A file that does not open shows
// neither row.
#pragma once

#include "manager/wizard/dlgcustum.h"

#include <QEvent>
#include <QString>

#include <atomic>
#include <cstdint>
#include <memory>

class CStaticHeader;
class LNNotesSession;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QThread;

class CDlgSourcePage : public CDlgCustum {
  Q_OBJECT

 public:
  // Posted by the size worker once the size text is shown.
  static inline const QEvent::Type kSizeShownMessage =
      static_cast<QEvent::Type>(QEvent::registerEventType());
  // Posted by the description worker with what it read.
  static inline const QEvent::Type kSourceDescribedMessage =
      static_cast<QEvent::Type>(QEvent::registerEventType());
  static inline const QString kBytesSuffix = QStringLiteral(QT_TRANSLATE_NOOP("Window", " Bytes"));
  // Shown as "*.NSF"; the pattern matches the extension in any letter case.
  static inline const QString kFileFilter = QStringLiteral("*.NSF (*.[Nn][Ss][Ff])");

  CDlgSourcePage(IWizardHost& host, QWidget* parent);
  ~CDlgSourcePage() override;

  // The chosen file and its size (the size is in the wizard state too).
  const QString& Path() const { return m_strPath; }
  std::int64_t Size() const { return m_nSize; }
  bool IsSizeShown() const { return m_bSizeShown.load(); }
  // True once the chosen file's title and count have been read (shown or not) and no worker
  // is reading any longer.
  bool IsDescriptionRead() const { return m_bDescriptionRead; }

  void OnBrowse();
  void OnSearch();
  // Takes `path` as the chosen file (a file dropped on the window, a typed path).
  void SetChosenFile(const QString& path);

  QLineEdit* PathEdit() const { return m_pPathEdit; }
  QLabel* SizeText() const { return m_pSizeText; }
  QLabel* TitleText() const { return m_pTitleText; }
  QLabel* DocumentsText() const { return m_pDocumentsText; }
  QPushButton* BrowseButton() const { return m_pBrowse; }
  QPushButton* SearchButton() const { return m_pSearch; }

  void OnPageEntered(bool newFile) override;
  int OnCommitPage() override;

 protected:
  void customEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // The path typed or pasted into the field, taken as if chosen.
  void TakeTypedPath();
  void StartSizeReading();
  void WaitForSizeWorker();
  void StartDescriptionReading();
  // Joins the description worker and lets go of its session; it never needs this thread.
  void WaitForDescriptionWorker();
  // Shows the title and count rows, or hides them for an empty title.
  void ShowDescription(const QString& title, qint64 documents);

  QString m_strPath;
  std::int64_t m_nSize = 0;
  // Set by the size worker, read on the user-interface thread.
  std::atomic<bool> m_bSizeShown{false};
  bool m_bInitialized = false;

  CStaticHeader* m_pHeader = nullptr;
  QGroupBox* m_pFileGroup = nullptr;
  QLineEdit* m_pPathEdit = nullptr;
  QPushButton* m_pBrowse = nullptr;
  QPushButton* m_pSearch = nullptr;
  QGroupBox* m_pDescriptionGroup = nullptr;
  QLabel* m_pSizeLabel = nullptr;
  QLabel* m_pSizeText = nullptr;
  QLabel* m_pTitleLabel = nullptr;
  QLabel* m_pTitleText = nullptr;
  QLabel* m_pDocumentsLabel = nullptr;
  QLabel* m_pDocumentsText = nullptr;
  std::unique_ptr<QThread> m_pSizeWorker;
  std::unique_ptr<QThread> m_pDescriptionWorker;
  std::unique_ptr<LNNotesSession> m_pDescriptionSession;
  int m_nDescriptionWorker = 0;        // the number of the last one started
  bool m_bDescriptionPending = false;  // a file was chosen while the worker read another
  bool m_bDescriptionRead = true;
};

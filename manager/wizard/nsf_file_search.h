// CDlgNSFFileSearch: the modal dialog that finds NSF files under a folder the user picks
// and lets the user take one of them.
//
// A search walks the folder on a worker thread; the folders it enters and the files it
// finds are handed to the user-interface thread, which takes them every few milliseconds,
// shows the folder and appends each file to the list unless it is listed already (paths
// compare exactly: two names that differ in letter case are two files). The list keeps what earlier
// searches found. While a search runs only Stop and the list can be used; OK, Cancel, Esc and the
// close box do nothing, and the running picture plays. The end of the walk is kSearchEndedMessage.
#pragma once

#include <QDialog>
#include <QEvent>
#include <QSet>
#include <QString>
#include <QTimer>

#include <atomic>
#include <cstdint>
#include <memory>

class CReportGrid;
class CSearchAnimation;
class QLabel;
class QPushButton;
class QThread;

namespace vq::kit {
class IDialogs;
}

class CDlgNSFFileSearch : public QDialog {
  Q_OBJECT

 public:
  static inline const QEvent::Type kSearchEndedMessage =
      static_cast<QEvent::Type>(QEvent::registerEventType());
  static inline const QString kCaption =
      QStringLiteral(QT_TRANSLATE_NOOP("Window", "NSF File Search"));
  static inline const QString kFolderCaption =
      QStringLiteral(QT_TRANSLATE_NOOP("Window", "Select The Target Folder"));
  static inline const QString kFileNameColumn =
      QStringLiteral(QT_TRANSLATE_NOOP("Window", "File Name"));
  static inline const QString kFileSizeColumn =
      QStringLiteral(QT_TRANSLATE_NOOP("Window", "File Size (Bytes)"));

  // `dialogs` must outlive the dialog.
  CDlgNSFFileSearch(vq::kit::IDialogs& dialogs, QWidget* parent = nullptr);
  ~CDlgNSFFileSearch() override;

  // The chosen file after OK; empty otherwise.
  const QString& Result() const { return m_strResult; }
  bool IsSearching() const { return m_bSearching; }
  const QString& Folder() const { return m_strFolder; }
  // Where the folder dialog starts before a first search.
  void SetStartFolder(const QString& folder) { m_strStartFolder = folder; }

  void OnSearch();
  void OnStop();
  void OnOK();

  QLabel* StatusText() const { return m_pStatus; }
  CSearchAnimation* Animation() const { return m_pAnimation; }
  QPushButton* SearchButton() const { return m_pSearch; }
  QPushButton* StopButton() const { return m_pStop; }
  QPushButton* OkButton() const { return m_pOk; }
  QPushButton* CancelButton() const { return m_pCancel; }
  CReportGrid* Grid() const { return m_pGrid; }

 public slots:
  void accept() override;  // the OK rule
  void reject() override;  // ignored while searching

 protected:
  void customEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  class ReportCollector;

  void SetIdleControls(bool idle);
  void TakeReports();
  void WaitForWorker();

  vq::kit::IDialogs& m_dialogs;
  QString m_strResult;
  QString m_strFolder;
  QString m_strStartFolder;
  int m_nSubFolders = 1;  // every search goes into sub-folders
  std::atomic<bool> m_bStop{false};
  bool m_bSearching = false;
  QSet<QString> m_listed;  // the list's paths, for the listed test

  QLabel* m_pStatus = nullptr;
  CSearchAnimation* m_pAnimation = nullptr;
  QPushButton* m_pSearch = nullptr;
  QPushButton* m_pStop = nullptr;
  CReportGrid* m_pGrid = nullptr;
  QPushButton* m_pOk = nullptr;
  QPushButton* m_pCancel = nullptr;
  std::unique_ptr<ReportCollector> m_pSink;  // the running search's reports
  std::unique_ptr<QThread> m_pWorker;
  QTimer m_flushTimer;
};

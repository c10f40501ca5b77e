// CVSMainSheet: the three-step wizard that fills the main pane.
//
// It stacks the three pages in one place under a picture strip per page, with Back, Next
// and a third button (Cancel, or Stop while a split runs) on a blue band along the bottom.
// It owns what the steps share: the wizard state (the split options among it), the
// process's Notes session context and the open source database. Pages reach all of that
// through Sheet() (see CDlgCustum), and the frame's commands call OnBack, OnNext, OnStop and
// ShowCurrentPage.
//
// Page machine: nothing is shown until the sheet's own start call (OnShowPage, queued by the
// constructor) runs; then 0 → 1 → 2 forward only after the page accepts OnCommitPage, back
// only after it accepts OnLeavePage, and Finish (decided by the page shown being the last,
// never by the button's text) returns to page 0 with whatever the pages still hold. A page
// hears OnPageEntered from the event loop after it has been shown. Every page change and
// every start or end of a split emits StateChanged, so the frame updates its commands at once.
#pragma once

#include "manager/engine/split_options.h"
#include "manager/notes/notes_session.h"
#include "manager/notes/nsf_file_manager.h"
#include "manager/wizard/wizard_state.h"

#include <QString>
#include <QWidget>

#include <memory>

class CDlgCustum;
class CDlgImage;
class CDlgOperationPage;
class CDlgSourcePage;
class CDlgStatusPage;
class IRememberedPaths;
class QPushButton;

namespace vq::kit {
class IDialogs;
}

class CVSMainSheet : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kPageCount = 3;
  static constexpr int kButtonWidth = 100;
  static constexpr int kButtonHeight = 25;
  static constexpr int kMargin = 10;
  static constexpr int kBandHeight = 50;
  static constexpr QRgb kBandColor = 0xFF0080C0;  // RGB(0, 128, 192)
  static inline const QString kSourceTitle = QStringLiteral("Select NSF File");
  static inline const QString kOperationTitle = QStringLiteral("Select NSF File Folders");
  static inline const QString kStatusTitle = QStringLiteral("Select Operations");
  static inline const QString kStopQuestion =
      QStringLiteral("Are you sure you want to stop the process?");

  // `dialogs` must outlive the sheet. Builds the pages and strips and queues the start call.
  explicit CVSMainSheet(vq::kit::IDialogs& dialogs, QWidget* parent = nullptr);
  ~CVSMainSheet() override;

  // The start: shows `page` once the frame has had time to paint. -1 is ignored (false).
  bool OnShowPage(int page);
  // Shows page CurPage() (nothing when it is already the shown page) and queues its
  // OnPageEntered, with `newFile` for the source page (false for the others).
  void ShowCurrentPage(bool newFile);
  void OnBack();
  void OnNext();
  void OnStop();
  bool IsNextCommandEnabled() const;
  // OnLeavePage / OnCommitPage of the current page and its answer, nonzero keeping the
  // wizard there (no page: 0 / 1).
  int SendLeaveNotice();
  int SendCommitRequest();
  // Closes and deletes the source object, then ends the Notes session.
  void ReleaseSourceAndSession();
  // Deletes the three pages, the three strips and the wizard state; a second call finds
  // nothing. The sheet then shows no page.
  void ReleasePages();

  // A split runs while the status page holds a started split.
  bool IsSplitRunning() const;
  // Called by the status page when a split starts or ends.
  void NotifySplitStateChanged();

  int CurPage() const { return m_nCurPage; }
  void SetCurPage(int page) { m_nCurPage = page; }
  int ShownPage() const { return m_nShownPage; }
  const QString& Title() const { return m_strTitle; }

  // Shared with the pages. Null after ReleasePages / when no source is open.
  WizardState* State() const { return m_pState.get(); }
  // The options in State().
  ST_SPLIT_OPTIONS* Options() const { return m_pState ? &m_pState->options : nullptr; }
  CVelmoraNSFFileManager* Source() const { return m_pSource.get(); }
  void SetSource(std::unique_ptr<CVelmoraNSFFileManager> source) { m_pSource = std::move(source); }
  CNotesSessionContext& SessionContext() { return m_sessionContext; }
  // The pages, for the frame, tools and tests; pages share through State(), never these.
  CDlgSourcePage* SourcePage() const { return m_pSourcePage; }
  CDlgOperationPage* OperationPage() const { return m_pOperationPage; }
  CDlgStatusPage* StatusPage() const { return m_pStatusPage; }
  QPushButton* BackButton() const { return m_pBack; }
  QPushButton* NextButton() const { return m_pNext; }
  QPushButton* StopButton() const { return m_pStop; }
  CDlgImage* Banner(int page) const;
  vq::kit::IDialogs& Dialogs() const { return m_dialogs; }
  // Where the pages' dialogs start; null (the default) remembers nothing. Not owned.
  IRememberedPaths* RememberedPaths() const { return m_pRememberedPaths; }
  void SetRememberedPaths(IRememberedPaths* paths) { m_pRememberedPaths = paths; }

 signals:
  // The current page or the split's run state changed.
  void StateChanged();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void OnInitDialog();
  void LayoutButtons(int width, int height);
  void LayoutPages(int width, int height);
  void ShowPageBanner();
  CDlgCustum* PageAt(int index) const;
  // The page's OnPageEntered, unless its watcher keeps it.
  static void EnterPage(CDlgCustum* page, bool newFile);

  vq::kit::IDialogs& m_dialogs;
  IRememberedPaths* m_pRememberedPaths = nullptr;
  std::unique_ptr<WizardState> m_pState;
  std::unique_ptr<CVelmoraNSFFileManager> m_pSource;
  CNotesSessionContext m_sessionContext;
  QPushButton* m_pBack = nullptr;
  QPushButton* m_pNext = nullptr;
  QPushButton* m_pStop = nullptr;
  bool m_bInitialized = false;
  int m_nCurPage = 0;
  int m_nShownPage = -1;
  // Children of the sheet, deleted early by ReleasePages.
  CDlgSourcePage* m_pSourcePage = nullptr;
  CDlgOperationPage* m_pOperationPage = nullptr;
  CDlgStatusPage* m_pStatusPage = nullptr;
  CDlgImage* m_pBanners[kPageCount] = {};
  QString m_strTitle;
};

// CVSMainSheet: the three-step wizard that fills the main pane.
//
// It stacks the three pages in one place under a picture strip per page, with Back, Next
// and a third button (Cancel, or Stop while a split runs) on a blue band along the bottom.
// It owns what the steps share: the wizard state (the split options among it), the
// process's Notes session context and the open source database. It is the pages' host
// (IWizardHost): pages reach all of that through CDlgCustum::Host(), never through the sheet's
// own type, and the frame's commands call OnBack, OnNext, OnStop, ShowCurrentPage and
// ChooseSource.
//
// Page machine: nothing is shown until the sheet's own start call (OnShowPage, queued by the
// constructor) runs; then 0 → 1 → 2 forward only after the page accepts OnCommitPage, back
// only after it accepts OnLeavePage, and Finish returns to page 0 with whatever the pages
// still hold. Which of these moves is open, and what the buttons read, is DecideWizardButtons
// of the current page and the split's run state (Buttons()): the sheet sets its buttons by it
// and refuses a move it closes. A page hears OnPageEntered from the event loop after it has
// been shown. Every page change and every change of the split's run state emits StateChanged,
// so the frame updates its commands at once.
#pragma once

#include "manager/engine/split_options.h"
#include "manager/notes/notes_session.h"
#include "manager/notes/nsf_file_manager.h"
#include "manager/wizard/wizard_buttons.h"
#include "manager/wizard/wizard_host.h"
#include "manager/wizard/wizard_state.h"

#include <QString>
#include <QWidget>

#include <functional>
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

class CVSMainSheet : public QWidget, public IWizardHost {
  Q_OBJECT

 public:
  static constexpr int kPageCount = kWizardPageCount;
  static constexpr int kButtonWidth = 100;
  static constexpr int kButtonHeight = 25;
  static constexpr int kMargin = 10;
  static constexpr int kBandHeight = 50;
  static constexpr QRgb kBandColor = 0xFF0080C0;  // RGB(0, 128, 192)
  static inline const QString kSourceTitle =
      QStringLiteral(QT_TRANSLATE_NOOP("Window", "Select NSF File"));
  static inline const QString kOperationTitle =
      QStringLiteral(QT_TRANSLATE_NOOP("Window", "Select NSF File Folders"));
  static inline const QString kStatusTitle =
      QStringLiteral(QT_TRANSLATE_NOOP("Window", "Select Operations"));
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
  // The moves; each does nothing when Buttons() closes it.
  void OnBack();
  void OnNext();
  void OnStop();
  // As "Add New NSF" with `path` already chosen on the source page (a file dropped on the window).
  void ChooseSource(const QString& path);
  // The buttons and the frame's commands for the current page and the split's run state.
  WizardButtons Buttons() const;
  bool IsNextCommandEnabled() const { return Buttons().nextCommand; }
  // OnLeavePage / OnCommitPage of the current page and its answer, nonzero keeping the
  // wizard there (no page: 0 / 1).
  int SendLeaveNotice();
  int SendCommitRequest();
  // Deletes the three pages, the three strips and the wizard state; a second call finds
  // nothing. The sheet then shows no page.
  void ReleasePages();

  // A split runs while the status page holds a started split.
  bool IsSplitRunning() const;

  int CurPage() const { return m_nCurPage; }
  void SetCurPage(int page) { m_nCurPage = page; }
  int ShownPage() const { return m_nShownPage; }
  const QString& Title() const { return m_strTitle; }

  // The host of the pages (see wizard_host.h). State() is null after ReleasePages, Source()
  // when no source is open.
  WizardState* State() const override { return m_pState.get(); }
  CVelmoraNSFFileManager* Source() const override { return m_pSource.get(); }
  void SetSource(std::unique_ptr<CVelmoraNSFFileManager> source) override {
    m_pSource = std::move(source);
  }
  CNotesSessionContext& SessionContext() override { return m_sessionContext; }
  void ReleaseSourceAndSession() override;
  vq::kit::IDialogs& Dialogs() const override { return m_dialogs; }
  IRememberedPaths* RememberedPaths() const override { return m_pRememberedPaths; }
  // The frame's switch (see SetWindowInputSwitch), or the sheet's own enabled state.
  void SetWindowInputEnabled(bool enabled) override;
  void SplitStateChanged() override;

  // Where the pages' dialogs start; null (the default) remembers nothing. Not owned.
  void SetRememberedPaths(IRememberedPaths* paths) { m_pRememberedPaths = paths; }
  // What takes the window's input away and gives it back; empty (the default) switches the
  // sheet alone, as a sheet shown on its own needs.
  void SetWindowInputSwitch(std::function<void(bool)> setEnabled) {
    m_windowInputSwitch = std::move(setEnabled);
  }

  // The pages, for the frame, tools and tests; pages share through State(), never these.
  CDlgSourcePage* SourcePage() const { return m_pSourcePage; }
  CDlgOperationPage* OperationPage() const { return m_pOperationPage; }
  CDlgStatusPage* StatusPage() const { return m_pStatusPage; }
  QPushButton* BackButton() const { return m_pBack; }
  QPushButton* NextButton() const { return m_pNext; }
  QPushButton* StopButton() const { return m_pStop; }
  CDlgImage* Banner(int page) const;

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
  // The three buttons as Buttons() says.
  void ApplyButtons();
  void LayoutPages(int width, int height);
  void ShowPageBanner();
  CDlgCustum* PageAt(int index) const;
  // The page's OnPageEntered, unless its watcher keeps it.
  static void EnterPage(CDlgCustum* page, bool newFile);

  vq::kit::IDialogs& m_dialogs;
  IRememberedPaths* m_pRememberedPaths = nullptr;
  std::function<void(bool)> m_windowInputSwitch;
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

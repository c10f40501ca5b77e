// CDlgStatusPage: page 2 of the wizard, where the split runs and its rows are shown.
//
// Arriving on the page starts a split of the sheet's options over the folder tree's ticked
// items: the grid is emptied, Back and Next are disabled and the third button reads "Stop".
// The split writes into the page through a CWindowFrontEnd; when it has ended
// (kSplitFinishedEvent) the page shows the last of it, gives the buttons back, says how the
// run ended and enables "Export Report", which writes the grid as it stands until the next
// run starts, and "Open Target Folder". A run that was stopped or could not start does not
// leave the bar full. The line under the bar shows the run's pace; the last one stays after
// the end.
//
// The sheet and the frame ask IsSplitRunning and GetStopState, and set their buttons and
// commands by DecideWizardButtons; the page tells the host when either changes. While a split
// runs the page holds it as an ISplitRun: its own (the split's worker), or a stand-in a test
// hands to SetRunningSplit.
// The run reads a request the page fills on arrival (the options and a snapshot of the
// ticked tree); the source stays open until the page has heard kSplitFinishedEvent.
#pragma once

#include "manager/engine/status_grid_model.h"
#include "manager/wizard/dlgcustum.h"
#include "manager/wizard/html_report_export.h"
#include "manager/wizard/splitrun.h"

#include <array>
#include <cstdint>
#include <memory>

class CReportGrid;
class CThreadSplitPST;
class CWindowFrontEnd;
class IFolderTree;
class QLabel;
class QProgressBar;
class QPushButton;

class CDlgStatusPage : public CDlgCustum {
  Q_OBJECT

 public:
  static constexpr std::array<int, 7> kColumnWidths = {0, 120, 70, 100, 80, 80, 70};
  static inline const QString kExportText =
      QStringLiteral(QT_TRANSLATE_NOOP("Window", "Export Report"));
  static inline const QString kOpenTargetText =
      QStringLiteral(QT_TRANSLATE_NOOP("Window", "Open Target Folder"));
  static inline const QString kNoValueText = QStringLiteral("...");

  CDlgStatusPage(IWizardHost& host, QWidget* parent);
  ~CDlgStatusPage() override;

  // True while the page holds a split that reports itself started.
  bool IsSplitRunning() const;
  // The stop state (0 none, 2 question open, 1 stop confirmed), passed on to the running
  // split; 2 and 1 disable the wizard's third button (1 until the split has ended).
  void SetStopState(std::int32_t state);
  std::int32_t GetStopState() const { return m_nStopState; }
  // Holds `split` as the running split (null: none), its stop state not asked, and tells the
  // host, whose buttons follow.
  void SetRunningSplit(ISplitRun* split);

  // A tree for the next runs to split in place of the wizard state's (the operation page's),
  // for a tool or a test that ticks folders without the page; null returns to the state's.
  // Not owned.
  void SetFolderTree(IFolderTree* tree) { m_pFolderTree = tree; }

  // Runs the report export for the grid as it stands.
  void OnExportReport();
  // Hands the folder the last run wrote to to the desktop's file manager.
  void OnOpenTargetFolder();
  // The folder the last run wrote its files to (its new name when it had to be renamed).
  QString TargetFolderUsed() const;
  // Stops the running split and waits for its end, showing nothing more: what it reads (the
  // source, the tree, the options) may go once this returns.
  void AbandonSplit();

  // The rows of the last run, as the engine wrote them and the grid shows them.
  const CStatusGridModel& GridRows() const { return *m_pGridRows; }
  CReportGrid* Grid() const { return m_pGrid; }
  QLabel* SourceText() const { return m_pSourceText; }
  QLabel* TargetText() const { return m_pTargetText; }
  QLabel* OperationText() const { return m_pOperationText; }
  QLabel* StatusText() const { return m_pStatusText; }
  QProgressBar* Progress() const { return m_pProgress; }
  QLabel* PaceText() const { return m_pPaceText; }
  QPushButton* ExportButton() const { return m_pExport; }
  QPushButton* OpenTargetButton() const { return m_pOpenTarget; }

  void OnPageEntered(bool newFile) override;

 protected:
  bool event(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // The page's own running split: its worker, held from the start until kSplitFinishedEvent.
  class CWorkerRun : public ISplitRun {
   public:
    CWorkerRun();
    ~CWorkerRun() override;
    bool IsStarted() const override { return worker != nullptr; }
    void SetStopState(std::int32_t state) override;

    std::unique_ptr<CThreadSplitPST> worker;
  };

  void StartSplit();
  IFolderTree* FolderTree() const;
  void OnSplitFinished();

  QLabel* m_pSourceText = nullptr;     // 1069
  QLabel* m_pTargetText = nullptr;     // 1070
  QLabel* m_pOperationText = nullptr;  // 1071
  CReportGrid* m_pGrid = nullptr;      // stands where the template's frame 1107 was
  QLabel* m_pStatusText = nullptr;     // 1073
  QProgressBar* m_pProgress = nullptr; // 1072
  QLabel* m_pPaceText = nullptr;       // time taken, time left and speed, under the bar
  QPushButton* m_pExport = nullptr;    // 1108
  QPushButton* m_pOpenTarget = nullptr;
  std::unique_ptr<CStatusGridModel> m_pGridRows;  // serves the grid's model
  std::unique_ptr<CWindowFrontEnd> m_pFrontEnd;
  CWorkerRun m_run;
  ISplitRun* m_pSplit = nullptr;
  IFolderTree* m_pFolderTree = nullptr;
  // What the value texts show, kept for the report: "..." until a run has started.
  ReportHeader m_reportHeader{kNoValueText, kNoValueText, kNoValueText, {}};
  QString m_strTargetFolderUsed;  // set by the run when the target folder had to be renamed
  std::int32_t m_nStopState = 0;
  int m_nProgressBefore = 0;  // the progress bar's value before its last change
  int m_nProgressNow = 0;
  bool m_bInitialized = false;
};

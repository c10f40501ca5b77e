// CDlgOperationPage: page 1 of the wizard: the folders to split, the target folder and the
// operation with its size limit or its date or year ranges.
//
// On arrival it fills the folder tree from the source database behind the wait dialog and
// ticks everything, unless the wizard state says the tree is filled (it has committed for the
// tree it holds: coming back from the status page keeps the tree and its marks); going back
// to the source page, or the source page committing a file, clears that.
// What the fill has to say besides the tree (names shown cut) comes in one message after it;
// why a fill left the tree empty is kept and shown on Next.
// On Next it checks its input in a fixed order (the source's size from the wizard state),
// test-opens the sample database and fills the split options in the wizard state, copying
// both range lists. It owns the tree, which it publishes in the wizard state for the split,
// and its range lists, which the range dialogs edit.
// Preview runs the same checks, then plans the split over the open source on this thread
// (attached to Notes: it opened the session) and shows the files it would make in the preview
// dialog; the wizard state is left as it was. Next plans the same way and shows the plan's
// warnings once, in one box: not for choices Preview or an earlier Next has planned (going Back and
// Next again without a change plans nothing). The run plans again under its own read of the
// source; the page's plan costs one read of the ticked folders' entries.
// A source in Notes' own format (read whole by the source page) fills the tree from its
// views and folders; Preview plans from its documents' summaries, and Next refuses,
// naming what is not read yet, as quendra-split does.
#pragma once

#include "manager/engine/split_options.h"
#include "manager/wizard/dlgcustum.h"

#include <QString>

#include <cstdint>
#include <optional>

class CSourceFolderTree;
struct PlanTable;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

class CDlgOperationPage : public CDlgCustum {
  Q_OBJECT

 public:
  static inline const QString kBrowseTitle =
      QStringLiteral(QT_TRANSLATE_NOOP("Window", "Select The Target Folder"));

  CDlgOperationPage(IWizardHost& host, QWidget* parent);
  ~CDlgOperationPage() override;

  // Enables the controls of `mode` and shows the range summary of By Date and By Year;
  // their range dialog is queued by a choice of the mode (QueueRangeDialog).
  void ApplySplitMode(SplitOperation mode);
  // The summary of the page's year (true) or date (false) ranges into the summary box.
  void BuildRangeSummary(bool years);
  static QString RangeSummary(const SplitDateRangeList& dates);
  static QString RangeSummary(const SplitYearRangeList& years);

  const QString& TargetFolder() const { return m_strTargetFolder; }
  CSourceFolderTree* FolderTree() const { return m_pTree; }
  const SplitDateRangeList& DateRanges() const { return m_dateRanges; }
  const SplitYearRangeList& YearRanges() const { return m_yearRanges; }
  SplitOperation Operation() const { return m_operation; }
  std::int64_t SizeLimit() const { return m_nSizeLimit; }
  // Where the sample database is looked for (beside the program unless changed).
  void SetSamplePath(const QString& path) { m_strSamplePath = path; }

  // The controls, for the frame's screenshots and the tests.
  QLabel* SourcePathLabel() const { return m_pSourcePath; }
  QCheckBox* SubFoldersBox() const { return m_pSubFolders; }
  QCheckBox* CopyPerFolderBox() const { return m_pCopyPerFolder; }
  QCheckBox* FilePerRangeBox() const { return m_pFilePerRange; }
  QLineEdit* TargetEdit() const { return m_pTargetEdit; }
  QPushButton* BrowseButton() const { return m_pBrowse; }
  QPushButton* PreviewButton() const { return m_pPreview; }
  // By the operation, or by its code (the radio button's id).
  QRadioButton* ModeButton(int mode) const;
  QRadioButton* ModeButton(SplitOperation mode) const;
  QLineEdit* SizeEdit() const { return m_pSizeEdit; }
  QComboBox* UnitList() const { return m_pUnit; }
  QPushButton* DateRangeButton() const { return m_pDateButton; }
  QPushButton* YearRangeButton() const { return m_pYearButton; }
  QPlainTextEdit* SummaryBox() const { return m_pSummary; }

  void OnPageEntered(bool newFile) override;
  int OnLeavePage() override;
  int OnCommitPage() override;
  // The files the split would make, in the preview dialog (PlanPreviewDialog); a refusal of
  // the input as Next shows it.
  void OnPreview();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildControls();
  void OnInitDialog();
  void OnModeClicked(SplitOperation mode);
  // The range dialog of By Date or By Year, run from the event loop after the click or the
  // accessibility action that chose the mode has returned; dropped if the mode changed first.
  void QueueRangeDialog(SplitOperation mode);
  void OnSubFoldersClicked();
  void OnBrowse();
  void RunDateRangeDialog();
  void RunYearRangeDialog();
  void UpdateData();
  void UpdateFilePerRange(SplitOperation mode);
  // Next's checks of the input, each refusal shown; 0 when it passed, else the page's answer.
  int CheckInput();
  // A size with a decimal part refused, saying the whole MB it comes to; false when whole.
  bool RefuseDecimalSize();
  // The page's choices into `options`.
  void FillOptions(ST_SPLIT_OPTIONS& options) const;
  void Refuse(const QString& text);
  // Whether the page's choices need to know which documents each folder holds (a split
  // by folders, a copy per folder, or not every item ticked).
  bool NeedsFolderDocuments() const;
  void ShowFillNotes();
  // Plans the page's choices into `table` (on this thread: a read of the ticked folders'
  // entries) and notes them as shown; false with `refusal` when they cannot be planned.
  bool PlanChoices(PlanTable* table, QString& refusal);
  // The key of the page's choices as PlanChoices notes them.
  QString CurrentChoicesKey() const;
  // Next: the plan's warnings in one box, unless these choices were planned and shown
  // already.
  void ShowPlanWarnings();
  // The last committed target folder, operation, size and unit (see remembered_paths.h), once,
  // on the first arrival; and their storing on a commit.
  void RestoreChoices();
  void RememberChoices() const;

  SplitDateRangeList m_dateRanges;
  SplitYearRangeList m_yearRanges;
  std::int64_t m_nSourceSize = 0;
  bool m_bSubFolders = true;
  std::optional<SplitOperation> m_modeBeforePress;  // the mode when a mode button was last pressed
  std::int64_t m_nSizeLimit = 0;
  QString m_strTargetFolder;
  std::int32_t m_nSizeValue = 0;
  SplitOperation m_operation = SPLIT_BY_SIZE;  // the checked radio button's
  QString m_strSamplePath;
  QString m_strFillError;  // of the last fill; empty when it filled the tree
  bool m_bChoicesRestored = false;
  QString m_strPlannedChoices;  // the choices last planned and shown (Preview or Next)

  QLabel* m_pSourcePath = nullptr;
  QCheckBox* m_pSubFolders = nullptr;
  QCheckBox* m_pFilePerRange = nullptr;   // quendra-split's --file-per-range
  QCheckBox* m_pCopyPerFolder = nullptr;  // quendra-split's --copy-per-folder
  CSourceFolderTree* m_pTree = nullptr;
  QLineEdit* m_pTargetEdit = nullptr;
  QPushButton* m_pBrowse = nullptr;
  QPushButton* m_pPreview = nullptr;
  QButtonGroup* m_pModes = nullptr;
  QLineEdit* m_pSizeEdit = nullptr;
  QComboBox* m_pUnit = nullptr;
  QPushButton* m_pDateButton = nullptr;
  QPushButton* m_pYearButton = nullptr;
  QPlainTextEdit* m_pSummary = nullptr;
};

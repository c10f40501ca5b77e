#include "manager/wizard/operationpage.h"

#include "manager/engine/file_system.h"
#include "manager/engine/plan_text.h"
#include "manager/engine/source_date_span.h"
#include "manager/engine/split_input.h"
#include "manager/engine/split_plan.h"
#include "manager/notes/messages.h"
#include "manager/notes/notes_session.h"
#include "manager/notes/nsf_file_manager.h"
#include "manager/wizard/daterangedialog.h"
#include "manager/wizard/folderfilldialog.h"
#include "manager/wizard/remembered_paths.h"
#include "manager/wizard/sourcefoldertree.h"
#include "manager/wizard/target_folder_check.h"
#include "manager/wizard/wizard_host.h"
#include "manager/wizard/wizard_state.h"
#include "manager/wizard/yearrangedialog.h"
#include "platform/kit/cut_text_tips.h"
#include "platform/kit/dialogs.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

const QString kCrLf = QStringLiteral("\r\n");
// A message lists at most this many fill notes, so that its OK button stays on the screen.
constexpr qsizetype kMaxFillNotesShown = 10;
// The preview lists at most this many files, for the same reason; its totals line stays.
constexpr qsizetype kMaxPlannedFilesShown = 20;

QString RangeLine(const QString& from, const QString& to) {
  return u'"' + from + u'"' + QStringLiteral(" To ") + u'"' + to + u'"' + kCrLf;
}

}  // namespace

CDlgOperationPage::CDlgOperationPage(IWizardHost& host, QWidget* parent)
    : CDlgCustum(host, parent), m_strSamplePath(SampleDatabasePath()) {
  setObjectName(QStringLiteral("operationPage"));
  setAccessibleName(QStringLiteral("Select NSF File Folders"));
  BuildControls();
  OnInitDialog();
  if (WizardState* state = host.State()) state->folderTree = m_pTree;
}

CDlgOperationPage::~CDlgOperationPage() = default;

void CDlgOperationPage::BuildControls() {
  const auto label = [this](const QString& text, QWidget* buddy) {
    auto* caption = new QLabel(text, this);
    caption->setBuddy(buddy);
    return caption;
  };
  const auto button = [this](const QString& text, const char* name) {
    auto* push = new QPushButton(text, this);
    push->setObjectName(QLatin1String(name));
    push->setAccessibleName(text);
    push->setAutoDefault(false);
    return push;
  };

  m_pSourcePath = new QLabel(QStringLiteral("C:"), this);
  m_pSourcePath->setObjectName(QStringLiteral("sourcePath"));
  m_pSourcePath->setAccessibleName(QStringLiteral("NSF File Name:"));
  vq::kit::TipWhenCut(m_pSourcePath);
  m_pSubFolders = new QCheckBox(QStringLiteral("Select Sub Folders"), this);
  m_pSubFolders->setObjectName(QStringLiteral("subFolders"));
  m_pSubFolders->setAccessibleName(m_pSubFolders->text());
  m_pTree = new CSourceFolderTree(this);
  m_pTargetEdit = new QLineEdit(this);
  m_pTargetEdit->setObjectName(QStringLiteral("targetFolder"));
  // A typed or pasted folder is checked on Next as a chosen one is.
  m_pTargetEdit->setAccessibleName(QStringLiteral("Target Folder"));
  m_pBrowse = button(QStringLiteral("Browse..."), "browse");
  m_pPreview = button(QStringLiteral("&Preview..."), "preview");
  m_pPreview->setAccessibleName(QStringLiteral("Preview"));
  m_pPreview->setToolTip(QStringLiteral("The files the split would make, and what each would hold."));

  auto* options = new QGroupBox(QStringLiteral("Split Options"), this);
  options->setAccessibleName(options->title());
  m_pModes = new QButtonGroup(this);
  const QString modeTexts[] = {QStringLiteral("By Size"), QStringLiteral("By Date"), QStringLiteral("By Year"),
                               QStringLiteral("Selected Folder in Single NSF"),
                               QStringLiteral("Selected Folder in Multiple NSF")};
  for (int mode = 0; mode < 5; ++mode) {
    auto* radio = new QRadioButton(modeTexts[mode], options);
    radio->setObjectName(QStringLiteral("mode%1").arg(mode));
    radio->setAccessibleName(modeTexts[mode]);
    m_pModes->addButton(radio, mode);
  }
  m_pFilePerRange = new QCheckBox(QStringLiteral("One file per range"), options);
  m_pFilePerRange->setObjectName(QStringLiteral("filePerRange"));
  m_pFilePerRange->setAccessibleName(m_pFilePerRange->text());
  m_pFilePerRange->setToolTip(QStringLiteral(
      "By Date and By Year: a new file for each range, holding that range's documents."));
  m_pCopyPerFolder = new QCheckBox(QStringLiteral("Copy each document once per folder"), options);
  m_pCopyPerFolder->setObjectName(QStringLiteral("copyPerFolder"));
  m_pCopyPerFolder->setAccessibleName(m_pCopyPerFolder->text());
  m_pCopyPerFolder->setToolTip(QStringLiteral(
      "Each ticked folder copies its documents again, as splits did before each document was "
      "stored once."));
  m_pSizeEdit = new QLineEdit(options);
  m_pSizeEdit->setObjectName(QStringLiteral("sizeValue"));
  m_pSizeEdit->setAccessibleName(QStringLiteral("Size"));
  // Digits only, and few enough that the value always fits the size member.
  m_pSizeEdit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_pSizeEdit));
  m_pSizeEdit->setMaxLength(9);
  m_pUnit = new QComboBox(options);
  m_pUnit->setObjectName(QStringLiteral("sizeUnit"));
  m_pUnit->setAccessibleName(QStringLiteral("Unit"));
  m_pDateButton = new QPushButton(QStringLiteral("..."), options);
  m_pDateButton->setObjectName(QStringLiteral("dateRanges"));
  m_pDateButton->setAccessibleName(QStringLiteral("..."));
  m_pDateButton->setAccessibleDescription(QStringLiteral("Date Range"));
  m_pYearButton = new QPushButton(QStringLiteral("..."), options);
  m_pYearButton->setObjectName(QStringLiteral("yearRanges"));
  m_pYearButton->setAccessibleName(QStringLiteral("..."));
  m_pYearButton->setAccessibleDescription(QStringLiteral("Year Range"));
  for (QPushButton* small : {m_pDateButton, m_pYearButton}) {
    small->setAutoDefault(false);
    small->setFixedWidth(30);
  }
  m_pSummary = new QPlainTextEdit(this);
  m_pSummary->setObjectName(QStringLiteral("rangeSummary"));
  m_pSummary->setAccessibleName(QStringLiteral("Range summary"));
  m_pSummary->setReadOnly(true);

  auto* modes = new QGridLayout(options);
  modes->addWidget(m_pModes->button(0), 0, 0);
  modes->addWidget(m_pSizeEdit, 0, 1);
  modes->addWidget(m_pUnit, 0, 2);
  modes->addWidget(m_pModes->button(1), 1, 0);
  modes->addWidget(m_pDateButton, 1, 1, Qt::AlignLeft);
  modes->addWidget(m_pModes->button(2), 2, 0);
  modes->addWidget(m_pYearButton, 2, 1, Qt::AlignLeft);
  modes->addWidget(m_pModes->button(3), 3, 0, 1, 3);
  modes->addWidget(m_pModes->button(4), 4, 0, 1, 3);
  modes->addWidget(m_pFilePerRange, 5, 0, 1, 3);
  modes->addWidget(m_pCopyPerFolder, 6, 0, 1, 3);
  modes->setRowStretch(7, 1);

  auto* source = new QHBoxLayout;
  source->addWidget(label(QStringLiteral("NSF File Name:"), nullptr));
  source->addWidget(m_pSourcePath, 1);
  auto* target = new QHBoxLayout;
  target->addWidget(label(QStringLiteral("Target Folder"), m_pTargetEdit));
  target->addWidget(m_pTargetEdit, 1);
  target->addWidget(m_pBrowse);
  target->addWidget(m_pPreview);
  auto* right = new QVBoxLayout;
  right->addWidget(options);
  right->addWidget(m_pSummary, 1);
  auto* middle = new QHBoxLayout;
  auto* left = new QVBoxLayout;
  left->addWidget(m_pSubFolders);
  left->addWidget(m_pTree, 1);
  middle->addLayout(left, 1);
  middle->addLayout(right, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(source);
  layout->addLayout(middle, 1);
  layout->addLayout(target);

  connect(m_pSubFolders, &QCheckBox::clicked, this, &CDlgOperationPage::OnSubFoldersClicked);
  connect(m_pBrowse, &QPushButton::clicked, this, &CDlgOperationPage::OnBrowse);
  connect(m_pPreview, &QPushButton::clicked, this, &CDlgOperationPage::OnPreview);
  connect(m_pCopyPerFolder, &QCheckBox::toggled, this, [this] { UpdateFilePerRange(m_nOperation); });
  // A checked button moves the page to its mode however it was checked (a click, the
  // keyboard, assistive technology's Toggle action). A click on the button already checked
  // toggles nothing and runs its mode (a range dialog) again; a click that checked its
  // button had it run by the toggle.
  connect(m_pModes, &QButtonGroup::idToggled, this, [this](int mode, bool checked) {
    if (checked && mode != m_nOperation) OnModeClicked(mode);
  });
  connect(m_pModes, &QButtonGroup::idPressed, this, [this] { m_nModeBeforePress = m_nOperation; });
  connect(m_pModes, &QButtonGroup::idClicked, this, [this](int mode) {
    if (mode == m_nModeBeforePress) OnModeClicked(mode);
  });
  connect(m_pDateButton, &QPushButton::clicked, this, &CDlgOperationPage::RunDateRangeDialog);
  connect(m_pYearButton, &QPushButton::clicked, this, &CDlgOperationPage::RunYearRangeDialog);
}

void CDlgOperationPage::OnInitDialog() {
  m_pSubFolders->setChecked(true);
  m_pUnit->addItem(QStringLiteral("MB"));
  m_pUnit->addItem(QStringLiteral("GB"));
  m_pUnit->setCurrentIndex(0);
  m_nOperation = static_cast<int>(SPLIT_BY_SIZE);
  ApplySplitMode(m_nOperation);
  m_pModes->button(m_nOperation)->setChecked(true);
  m_pTree->m_bSuppress = !m_bSubFolders;
}

QRadioButton* CDlgOperationPage::ModeButton(int mode) const {
  return qobject_cast<QRadioButton*>(m_pModes->button(mode));
}

QRadioButton* CDlgOperationPage::ModeButton(SplitOperation mode) const { return ModeButton(static_cast<int>(mode)); }

void CDlgOperationPage::OnModeClicked(int mode) {
  m_nOperation = mode;
  ApplySplitMode(mode);
}

void CDlgOperationPage::ApplySplitMode(int mode) {
  for (QWidget* control : {static_cast<QWidget*>(m_pSizeEdit), static_cast<QWidget*>(m_pUnit),
                           static_cast<QWidget*>(m_pDateButton), static_cast<QWidget*>(m_pYearButton)})
    control->setEnabled(false);
  m_pSummary->hide();
  switch (static_cast<SplitOperation>(mode)) {
    case SPLIT_BY_SIZE:
      m_pSizeEdit->setEnabled(true);
      m_pUnit->setEnabled(true);
      break;
    case SPLIT_BY_DATE:
      RunDateRangeDialog();
      m_pSummary->show();
      BuildRangeSummary(false);
      m_pDateButton->setEnabled(true);
      break;
    case SPLIT_BY_YEAR:
      RunYearRangeDialog();
      m_pSummary->show();
      BuildRangeSummary(true);
      m_pYearButton->setEnabled(true);
      break;
    default:
      break;
  }
  UpdateFilePerRange(mode);
}

void CDlgOperationPage::UpdateFilePerRange(int mode) {
  // Copying per folder walks the folders, not the ranges: the box waits until it is off.
  m_pFilePerRange->setEnabled(OperationRule(static_cast<SplitOperation>(mode)).Ranged() &&
                              !m_pCopyPerFolder->isChecked());
}

void CDlgOperationPage::RunDateRangeDialog() {
  CDlgDateRange dialog(Host().Dialogs(), m_dateRanges, this);
  COleDateTime first;
  COleDateTime last;
  // OK on an empty list takes the range shown: the mail's own first and last days.
  if (Host().Source() != nullptr && SourceDateSpan(*Host().Source(), first, last))
    dialog.ProposeRange(first, last);
  // OK takes the dialog's list; Cancel keeps the page's.
  if (Host().Dialogs().RunModal(dialog) == QDialog::Accepted) m_dateRanges = dialog.Result();
  BuildRangeSummary(false);
}

void CDlgOperationPage::RunYearRangeDialog() {
  CDlgYearRange dialog(Host().Dialogs(), m_yearRanges, this);
  COleDateTime first;
  COleDateTime last;
  if (Host().Source() != nullptr && SourceDateSpan(*Host().Source(), first, last))
    dialog.ProposeRange(first.GetYear(), last.GetYear());
  if (Host().Dialogs().RunModal(dialog) == QDialog::Accepted) m_yearRanges = dialog.Result();
  BuildRangeSummary(true);
}

QString CDlgOperationPage::RangeSummary(const SplitDateRangeList& dates) {
  QString text = QStringLiteral("Date Range") + kCrLf + kCrLf;
  for (const ST_SPLIT_DATE_RANGE& range : dates)
    text += RangeLine(CDlgDateRange::FormatDay(range.from), CDlgDateRange::FormatDay(range.to));
  return text;
}

QString CDlgOperationPage::RangeSummary(const SplitYearRangeList& years) {
  QString text = QStringLiteral("Year Range") + kCrLf + kCrLf;
  for (const ST_SPLIT_YEAR_RANGE& range : years)
    text += RangeLine(QString::number(range.from), QString::number(range.to));
  return text;
}

void CDlgOperationPage::BuildRangeSummary(bool years) {
  m_pSummary->clear();
  m_pSummary->setPlainText(years ? RangeSummary(m_yearRanges) : RangeSummary(m_dateRanges));
}

void CDlgOperationPage::OnSubFoldersClicked() {
  m_bSubFolders = !m_bSubFolders;
  m_pTree->m_bSuppress = !m_bSubFolders;
  m_pSubFolders->setChecked(m_bSubFolders);
}

void CDlgOperationPage::OnBrowse() {
  UpdateData();
  const QString start = m_strTargetFolder.isEmpty()
                            ? RememberedFolder(Host().RememberedPaths(), kLastTargetFolder)
                            : m_strTargetFolder;
  const QString folder = Host().Dialogs().ChooseFolder(this, kBrowseTitle, start);
  if (folder.isEmpty()) return;
  RememberFolderOf(Host().RememberedPaths(), kLastTargetFolder, folder, true);
  m_strTargetFolder = folder;
  m_pTargetEdit->setText(folder);
}

void CDlgOperationPage::UpdateData() {
  m_strTargetFolder = m_pTargetEdit->text();
  m_nSizeValue = m_pSizeEdit->text().toInt();
}

void CDlgOperationPage::OnPageEntered(bool) {
  WizardState* state = Host().State();
  // Back from the status page: the tree keeps its items and marks.
  if (state != nullptr && state->treeFilled) return;
  m_pTree->DeleteAllItems();
  const QString path = state != nullptr ? state->options.sourcePath : QString();
  m_pSourcePath->setText(path);
  m_pTree->m_bSuppress = !m_bSubFolders;
  {
    CDlgFolderFill fill(Host().Dialogs(), this);
    fill.m_pTree = m_pTree;
    fill.m_pManager = Host().Source();
    fill.m_strPath = path;
    m_pTree->BeginFill();
    Host().Dialogs().RunModal(fill);
    fill.WaitForFill();
    m_pTree->EndFill();
    m_strFillError = fill.FillError();
  }
  const TreeItem root = m_pTree->GetRoot();
  if (root != TREEITEM_NULL) {
    m_pTree->SetCheck(root, true);
    m_pTree->SetCheckBelow(root, true);
  }
  ShowFillNotes();
}

void CDlgOperationPage::ShowFillNotes() {
  const CVelmoraNSFFileManager* source = Host().Source();
  if (source == nullptr || source->FillNotes().isEmpty()) return;
  const QStringList& notes = source->FillNotes();
  QStringList lines = notes.mid(0, kMaxFillNotesShown);
  if (notes.size() > lines.size())
    lines << QString(kMsgMoreFillNotes).arg(notes.size() - lines.size());
  Host().Dialogs().Message(this, lines.join(u'\n'));
}

int CDlgOperationPage::OnLeavePage() {
  if (WizardState* state = Host().State()) state->treeFilled = false;
  return 0;
}

void CDlgOperationPage::Refuse(const QString& text) { Host().Dialogs().Message(this, text); }

int CDlgOperationPage::CheckInput() {
  if (m_pSizeEdit->text().trimmed().isEmpty()) m_pSizeEdit->setText(QStringLiteral("0"));
  UpdateData();
  const WizardState* state = Host().State();
  // The size the source page read when the file was chosen (its path cannot change since).
  m_nSourceSize = state != nullptr ? state->sourceSize : -1;
  // The checks and their order are the command line's as well.
  SplitInput input;
  input.targetFolder = m_strTargetFolder;
  input.folderTree = m_pTree;
  input.operation = Operation();
  const bool bySize = OperationRule(Operation()).SizeParts();
  input.sizeUnit = m_pUnit->currentIndex() == 0 ? SIZE_UNIT_MB : SIZE_UNIT_GB;
  input.sizeLimit = bySize ? SizeLimitOf(m_nSizeValue, input.sizeUnit) : m_nSizeLimit;
  input.sourceSize = m_nSourceSize;
  input.samplePath = m_strSamplePath;
  input.fillError = m_strFillError;
  QString error;
  const SplitInputRefusal refusal =
      CheckSplitInput(input, Host().SessionContext().m_session, error);
  // Once the size check has run, the member holds its limit (0 when out of range).
  if (bySize && SizeLimitChecked(refusal)) m_nSizeLimit = input.sizeLimit;
  const int result = PageCommitResult(refusal);
  if (result != 0) Refuse(error);
  return result;
}

void CDlgOperationPage::FillOptions(ST_SPLIT_OPTIONS& options) const {
  options.operation = Operation();
  options.targetFolder = m_strTargetFolder;
  options.sizeLimit = m_nSizeLimit;
  options.dateRanges = m_dateRanges;
  options.yearRanges = m_yearRanges;
  options.oneCopy = false;
  options.copyPerFolder = m_pCopyPerFolder->isChecked();
  const bool ranges = OperationRule(Operation()).Ranged();
  options.filePerRange = ranges && !options.copyPerFolder && m_pFilePerRange->isChecked();
  options.sourceFileName = SourceFileName(options.sourcePath);
}

int CDlgOperationPage::OnCommitPage() {
  if (const int result = CheckInput(); result != 0) return result;
  // Until a plan exists the source's size stands for what the new files take.
  if (!ConfirmTargetFolder(Host().Dialogs(), this, m_strTargetFolder, m_nSourceSize)) return 1;
  WizardState* state = Host().State();
  if (state == nullptr) return 0;
  FillOptions(state->options);
  RememberFolderOf(Host().RememberedPaths(), kLastTargetFolder, m_strTargetFolder, true);
  state->treeFilled = true;
  return 0;
}

void CDlgOperationPage::OnPreview() {
  if (CheckInput() != 0) return;
  const WizardState* state = Host().State();
  CVelmoraNSFFileManager* source = Host().Source();
  if (state == nullptr || state->folderTree == nullptr || source == nullptr) return;
  ST_SPLIT_OPTIONS options = state->options;
  FillOptions(options);
  const SplitRequest request = MakeSplitRequest(options, *state->folderTree);
  SplitPlan plan;
  QString error;
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  const bool planned = PlanSplit(request, *source, PlanEstimateFor(m_strSamplePath), &plan, error);
  QGuiApplication::restoreOverrideCursor();
  if (!planned) {
    Refuse(error);
    return;
  }
  QStringList lines = PlanLines(plan, PlannedPaths(plan, options.targetFolder));
  const QString totals = lines.takeLast();
  // The warnings follow the files: each list is cut on its own, so that no
  // warning is lost behind a long list of files.
  const QString warning = QString(kPlanNoDocument).section(kMsgPathPlaceholder, 0, 0);
  QStringList warnings;
  while (!lines.isEmpty() && lines.last().startsWith(warning)) warnings.prepend(lines.takeLast());
  for (QStringList* list : {&lines, &warnings}) {
    if (list->size() > kMaxPlannedFilesShown) {
      const qsizetype more = list->size() - kMaxPlannedFilesShown;
      list->resize(kMaxPlannedFilesShown);
      *list << QString(kMsgMoreFillNotes).arg(more);
    }
  }
  lines << warnings << totals;
  Host().Dialogs().Information(this, lines.join(u'\n'));
}

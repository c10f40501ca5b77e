#include "manager/wizard/operationpage.h"

#include "manager/engine/file_system.h"
#include "manager/engine/plan_table.h"
#include "manager/engine/plan_text.h"
#include "manager/engine/range_text.h"
#include "manager/engine/source_date_span.h"
#include "manager/engine/split_input.h"
#include "manager/engine/split_plan.h"
#include "manager/notes/folder_tree_walk.h"
#include "manager/notes/messages.h"
#include "manager/notes/notes_session.h"
#include "manager/notes/nsf_file_manager.h"
#include "manager/wizard/daterangedialog.h"
#include "manager/wizard/folderfilldialog.h"
#include "manager/wizard/planpreviewdialog.h"
#include "manager/wizard/remembered_paths.h"
#include "manager/wizard/sourcefoldertree.h"
#include "manager/wizard/target_folder_check.h"
#include "manager/wizard/wizard_host.h"
#include "manager/wizard/wizard_state.h"
#include "manager/wizard/yearrangedialog.h"
#include "platform/kit/alt_key.h"
#include "platform/kit/cut_text_tips.h"
#include "platform/kit/dialogs.h"
#include "platform/kit/screen_fit.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>
#include <utility>

namespace {

const QString kCrLf = QStringLiteral("\r\n");
// A message lists at most this many fill notes, so that its OK button stays on the screen.
constexpr qsizetype kMaxFillNotesShown = 10;
// Next's box lists at most this many of the plan's warnings, for the same reason.
constexpr qsizetype kMaxWarningsShown = 20;
constexpr qsizetype kMinWarningsShown = 3;
// What a message box adds around its text: title bar, margins, the OK button.
constexpr int kMessageBoxChrome = 120;

// How many of the plan's warning `lines` fit a message box on the screen of `page`, with a
// line for the rest: a screen small in logical pixels (a HiDPI scale) lists
// fewer, and a narrow one wraps each line at the box's text width (half the screen, at most
// 500 pixels, as Qt's message box wraps).
qsizetype WarningsThatFit(const QWidget& page, const QStringList& lines) {
  const QRect area = vq::kit::AvailableAreaFor(*page.window());
  if (area.isEmpty()) return kMaxWarningsShown;
  const QFontMetrics metrics = page.fontMetrics();
  const int textWidth = std::max(1, std::min(area.width() / 2, 500));
  const auto rows = [&](const QString& line) {
    return 1 + metrics.horizontalAdvance(line) / textWidth;
  };
  int height = kMessageBoxChrome + metrics.lineSpacing();  // the "more" line
  qsizetype fit = 0;
  for (const QString& line : lines) {
    height += rows(line) * metrics.lineSpacing();
    if (height > area.height() || fit == kMaxWarningsShown) break;
    ++fit;
  }
  return std::max(fit, kMinWarningsShown);
}

// What decides a plan: the options and the ticked items. Two equal keys plan alike.
QString ChoicesKey(const SplitRequest& request) {
  const ST_SPLIT_OPTIONS& options = request.options;
  QStringList parts{
      options.sourcePath, options.targetFolder,
      QString::number(static_cast<int>(options.operation)), QString::number(options.sizeLimit),
      QString::number(int(options.copyPerFolder)) + QString::number(int(options.oneCopy)) +
          QString::number(int(options.filePerRange))};
  for (const ST_SPLIT_DATE_RANGE& range : options.dateRanges) parts << RangeText(range);
  for (const ST_SPLIT_YEAR_RANGE& range : options.yearRanges) parts << RangeText(range);
  for (const FolderSnapshotItem& item : request.folders.items) {
    if (item.checked) parts << item.displayPath + u'|' + item.notesName;
  }
  return parts.join(u'\n');
}

QString RangeLine(const QString& from, const QString& to) {
  return u'"' + from + u'"' + QCoreApplication::translate("Window", " To ") + u'"' + to + u'"' +
         kCrLf;
}

}  // namespace

CDlgOperationPage::CDlgOperationPage(IWizardHost& host, QWidget* parent)
    : CDlgCustum(host, parent), m_strSamplePath(SampleDatabasePath()) {
  setObjectName(QStringLiteral("operationPage"));
  setAccessibleName(QCoreApplication::translate("Window", "Select NSF File Folders"));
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
  m_pSourcePath->setAccessibleName(QCoreApplication::translate("Window", "NSF File Name:"));
  vq::kit::TipWhenCut(m_pSourcePath);
  m_pSubFolders = new QCheckBox(QCoreApplication::translate("Window", "Select Sub Folders"), this);
  m_pSubFolders->setObjectName(QStringLiteral("subFolders"));
  m_pSubFolders->setAccessibleName(m_pSubFolders->text());
  m_pTree = new CSourceFolderTree(this);
  m_pTargetEdit = new QLineEdit(this);
  m_pTargetEdit->setObjectName(QStringLiteral("targetFolder"));
  // A typed or pasted folder is checked on Next as a chosen one is.
  m_pTargetEdit->setAccessibleName(QCoreApplication::translate("Window", "Target Folder"));
  m_pBrowse = button(QCoreApplication::translate("Window", "Browse..."), "browse");
  m_pPreview = button(QCoreApplication::translate("Window", "&Preview..."), "preview");
  m_pPreview->setAccessibleName(QCoreApplication::translate("Window", "Preview"));
  m_pPreview->setToolTip(QCoreApplication::translate(
      "Window", "The files the split would make, and what each would hold."));

  auto* options = new QGroupBox(QCoreApplication::translate("Window", "Split Options"), this);
  options->setAccessibleName(options->title());
  m_pModes = new QButtonGroup(this);
  // The radio list: a button for each operation, its id the operation's code.
  const std::pair<SplitOperation, QString> radioList[] = {
      {SPLIT_BY_SIZE, QCoreApplication::translate("Window", "By Size")},
      {SPLIT_BY_DATE, QCoreApplication::translate("Window", "By Date")},
      {SPLIT_BY_YEAR, QCoreApplication::translate("Window", "By Year")},
      {SPLIT_FOLDERS_SINGLE,
       QCoreApplication::translate("Window", "Selected Folder in Single NSF")},
      {SPLIT_FOLDERS_MULTIPLE,
       QCoreApplication::translate("Window", "Selected Folder in Multiple NSF")}};
  for (const auto& [mode, text] : radioList) {
    const int id = static_cast<int>(mode);
    auto* radio = new QRadioButton(text, options);
    radio->setObjectName(QStringLiteral("mode%1").arg(id));
    radio->setAccessibleName(text);
    m_pModes->addButton(radio, id);
  }
  m_pFilePerRange =
      new QCheckBox(QCoreApplication::translate("Window", "One file per range"), options);
  m_pFilePerRange->setObjectName(QStringLiteral("filePerRange"));
  m_pFilePerRange->setAccessibleName(m_pFilePerRange->text());
  m_pFilePerRange->setToolTip(QCoreApplication::translate(
      "Window", "By Date and By Year: a new file for each range, holding that range's documents."));
  m_pCopyPerFolder = new QCheckBox(
      QCoreApplication::translate("Window", "Copy each document once per folder"), options);
  m_pCopyPerFolder->setObjectName(QStringLiteral("copyPerFolder"));
  m_pCopyPerFolder->setAccessibleName(m_pCopyPerFolder->text());
  m_pCopyPerFolder->setToolTip(QCoreApplication::translate(
      "Window",
      "Each ticked folder copies its documents again, as splits did before each document was "
      "stored once."));
  m_pSizeEdit = new QLineEdit(options);
  m_pSizeEdit->setObjectName(QStringLiteral("sizeValue"));
  m_pSizeEdit->setAccessibleName(QCoreApplication::translate("Window", "Size"));
  // Digits, and a decimal part that Next refuses with the whole MB it comes to (rather than the
  // point vanishing as it is typed); few enough that the value always fits the size member.
  m_pSizeEdit->setValidator(new QRegularExpressionValidator(
      QRegularExpression(QStringLiteral("[0-9]*([.,][0-9]*)?")), m_pSizeEdit));
  m_pSizeEdit->setMaxLength(9);
  m_pUnit = new QComboBox(options);
  m_pUnit->setObjectName(QStringLiteral("sizeUnit"));
  m_pUnit->setAccessibleName(QCoreApplication::translate("Window", "Unit"));
  m_pDateButton = new QPushButton(QStringLiteral("..."), options);
  m_pDateButton->setObjectName(QStringLiteral("dateRanges"));
  m_pDateButton->setAccessibleName(QStringLiteral("..."));
  m_pDateButton->setAccessibleDescription(QCoreApplication::translate("Window", "Date Range"));
  m_pYearButton = new QPushButton(QStringLiteral("..."), options);
  m_pYearButton->setObjectName(QStringLiteral("yearRanges"));
  m_pYearButton->setAccessibleName(QStringLiteral("..."));
  m_pYearButton->setAccessibleDescription(QCoreApplication::translate("Window", "Year Range"));
  for (QPushButton* small : {m_pDateButton, m_pYearButton}) {
    small->setAutoDefault(false);
    small->setFixedWidth(30);
  }
  m_pSummary = new QPlainTextEdit(this);
  m_pSummary->setObjectName(QStringLiteral("rangeSummary"));
  m_pSummary->setAccessibleName(QCoreApplication::translate("Window", "Range summary"));
  m_pSummary->setReadOnly(true);

  auto* modes = new QGridLayout(options);
  modes->addWidget(ModeButton(SPLIT_BY_SIZE), 0, 0);
  modes->addWidget(m_pSizeEdit, 0, 1);
  modes->addWidget(m_pUnit, 0, 2);
  modes->addWidget(ModeButton(SPLIT_BY_DATE), 1, 0);
  modes->addWidget(m_pDateButton, 1, 1, Qt::AlignLeft);
  modes->addWidget(ModeButton(SPLIT_BY_YEAR), 2, 0);
  modes->addWidget(m_pYearButton, 2, 1, Qt::AlignLeft);
  modes->addWidget(ModeButton(SPLIT_FOLDERS_SINGLE), 3, 0, 1, 3);
  modes->addWidget(ModeButton(SPLIT_FOLDERS_MULTIPLE), 4, 0, 1, 3);
  modes->addWidget(m_pFilePerRange, 5, 0, 1, 3);
  modes->addWidget(m_pCopyPerFolder, 6, 0, 1, 3);
  modes->setRowStretch(7, 1);

  auto* source = new QHBoxLayout;
  source->addWidget(label(QCoreApplication::translate("Window", "NSF File Name:"), nullptr));
  source->addWidget(m_pSourcePath, 1);
  auto* target = new QHBoxLayout;
  target->addWidget(label(QCoreApplication::translate("Window", "Target Folder"), m_pTargetEdit));
  target->addWidget(m_pTargetEdit, 1);
  target->addWidget(m_pBrowse);
  target->addWidget(m_pPreview);
  // On a page too low for every option (a small screen at a large scale) the options scroll
  // rather than being squeezed over each other; the summary gives up its height first.
  auto* optionsArea = new QScrollArea(this);
  optionsArea->setObjectName(QStringLiteral("splitOptionsArea"));
  optionsArea->setAccessibleName(options->title());
  optionsArea->setFrameShape(QFrame::NoFrame);
  optionsArea->setWidgetResizable(true);
  optionsArea->setFocusPolicy(Qt::NoFocus);  // its options take the focus themselves
  optionsArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  optionsArea->setWidget(options);
  optionsArea->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
  optionsArea->setMaximumHeight(options->sizeHint().height());
  options->setAutoFillBackground(false);
  optionsArea->viewport()->setAutoFillBackground(false);
  m_pSummary->setMinimumHeight(m_pSummary->fontMetrics().lineSpacing() * 3);
  auto* right = new QVBoxLayout;
  right->addWidget(optionsArea, 3);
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

  // Tab follows the page: the tree's side, the options top to bottom (each mode with its own
  // fields), the range summary, then the target folder's row.
  QWidget* order[] = {
      m_pSubFolders,       m_pTree,         m_pModes->button(0), m_pSizeEdit,   m_pUnit,
      m_pModes->button(1), m_pDateButton,   m_pModes->button(2), m_pYearButton, m_pModes->button(3),
      m_pModes->button(4), m_pFilePerRange, m_pCopyPerFolder,    m_pSummary,    m_pTargetEdit,
      m_pBrowse,           m_pPreview};
  for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
  // Alt and a letter for the buttons whose texts have none underlined.
  vq::kit::SetAltKey(m_pBrowse, Qt::Key_W);
  const Qt::Key modeKeys[] = {Qt::Key_S, Qt::Key_D, Qt::Key_Y, Qt::Key_I, Qt::Key_M};
  for (int mode = 0; mode < 5; ++mode) {
    vq::kit::SetAltKey(m_pModes->button(mode), modeKeys[mode]);
    m_pModes->button(mode)->installEventFilter(this);
  }

  connect(m_pSubFolders, &QCheckBox::clicked, this, &CDlgOperationPage::OnSubFoldersClicked);
  // What a button opens is opened from the event loop, once the click or the assistive
  // technology's action that pressed it has returned.
  connect(m_pBrowse, &QPushButton::clicked, this, &CDlgOperationPage::OnBrowse,
          Qt::QueuedConnection);
  connect(m_pPreview, &QPushButton::clicked, this, &CDlgOperationPage::OnPreview,
          Qt::QueuedConnection);
  connect(m_pCopyPerFolder, &QCheckBox::toggled, this, [this] { UpdateFilePerRange(m_operation); });
  // A checked button moves the page to its mode however it was checked (a click, the
  // keyboard, assistive technology's Toggle action). A click on the button already checked
  // toggles nothing and runs its mode (a range dialog) again; a click that checked its
  // button had it run by the toggle.
  connect(m_pModes, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
    const auto mode = static_cast<SplitOperation>(id);
    if (checked && mode != m_operation) OnModeClicked(mode);
  });
  connect(m_pModes, &QButtonGroup::idPressed, this, [this] { m_modeBeforePress = m_operation; });
  connect(m_pModes, &QButtonGroup::idClicked, this, [this](int id) {
    const auto mode = static_cast<SplitOperation>(id);
    if (mode == m_modeBeforePress) QueueRangeDialog(mode);
  });
  connect(m_pDateButton, &QPushButton::clicked, this, &CDlgOperationPage::RunDateRangeDialog,
          Qt::QueuedConnection);
  connect(m_pYearButton, &QPushButton::clicked, this, &CDlgOperationPage::RunYearRangeDialog,
          Qt::QueuedConnection);
}

void CDlgOperationPage::OnInitDialog() {
  m_pSubFolders->setChecked(true);
  m_pUnit->addItem(QStringLiteral("MB"));
  m_pUnit->addItem(QStringLiteral("GB"));
  m_pUnit->setCurrentIndex(0);
  m_operation = SPLIT_BY_SIZE;
  ApplySplitMode(m_operation);
  ModeButton(m_operation)->setChecked(true);
  m_pTree->m_bSuppress = !m_bSubFolders;
}

bool CDlgOperationPage::eventFilter(QObject* watched, QEvent* event) {
  // Tab into the modes lands on the checked one (the arrow keys move between them), as the
  // page reads: the mode chosen, then its own fields.
  if (event->type() == QEvent::FocusIn) {
    const auto reason = static_cast<QFocusEvent*>(event)->reason();
    QAbstractButton* checked = m_pModes->checkedButton();
    if ((reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) && checked != nullptr &&
        watched != checked &&
        m_pModes->buttons().contains(qobject_cast<QAbstractButton*>(watched))) {
      checked->setFocus(reason);
      return true;
    }
  }
  return CDlgCustum::eventFilter(watched, event);
}

QRadioButton* CDlgOperationPage::ModeButton(int mode) const {
  return qobject_cast<QRadioButton*>(m_pModes->button(mode));
}

QRadioButton* CDlgOperationPage::ModeButton(SplitOperation mode) const { return ModeButton(static_cast<int>(mode)); }

void CDlgOperationPage::OnModeClicked(SplitOperation mode) {
  m_operation = mode;
  ApplySplitMode(mode);
  QueueRangeDialog(mode);
}

void CDlgOperationPage::QueueRangeDialog(SplitOperation mode) {
  if (mode != SPLIT_BY_DATE && mode != SPLIT_BY_YEAR) return;
  // Dropped when another mode was chosen before the event loop came to it.
  QMetaObject::invokeMethod(
      this,
      [this, mode] {
        if (m_operation != mode) return;
        if (mode == SPLIT_BY_DATE)
          RunDateRangeDialog();
        else
          RunYearRangeDialog();
      },
      Qt::QueuedConnection);
}

void CDlgOperationPage::ApplySplitMode(SplitOperation mode) {
  for (QWidget* control : {static_cast<QWidget*>(m_pSizeEdit), static_cast<QWidget*>(m_pUnit),
                           static_cast<QWidget*>(m_pDateButton), static_cast<QWidget*>(m_pYearButton)})
    control->setEnabled(false);
  m_pSummary->hide();
  switch (mode) {
    case SPLIT_BY_SIZE:
      m_pSizeEdit->setEnabled(true);
      m_pUnit->setEnabled(true);
      break;
    case SPLIT_BY_DATE:
      m_pSummary->show();
      BuildRangeSummary(false);
      m_pDateButton->setEnabled(true);
      break;
    case SPLIT_BY_YEAR:
      m_pSummary->show();
      BuildRangeSummary(true);
      m_pYearButton->setEnabled(true);
      break;
    default:
      break;
  }
  UpdateFilePerRange(mode);
}

void CDlgOperationPage::UpdateFilePerRange(SplitOperation mode) {
  // Copying per folder walks the folders, not the ranges: the box waits until it is off.
  m_pFilePerRange->setEnabled(OperationRule(mode).Ranged() && !m_pCopyPerFolder->isChecked());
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
  QString text = QCoreApplication::translate("Window", "Date Range") + kCrLf + kCrLf;
  for (const ST_SPLIT_DATE_RANGE& range : dates)
    text += RangeLine(CDlgDateRange::FormatDay(range.from), CDlgDateRange::FormatDay(range.to));
  return text;
}

QString CDlgOperationPage::RangeSummary(const SplitYearRangeList& years) {
  QString text = QCoreApplication::translate("Window", "Year Range") + kCrLf + kCrLf;
  for (const ST_SPLIT_YEAR_RANGE& range : years)
    text += RangeLine(QString::number(range.from), QString::number(range.to));
  return text;
}

void CDlgOperationPage::BuildRangeSummary(bool years) {
  m_pSummary->clear();
  m_pSummary->setPlainText(years ? RangeSummary(m_yearRanges) : RangeSummary(m_dateRanges));
}

// The click has already changed the box, but the member leads: it is flipped and the box is then
// set to agree, so the two cannot drift apart.
void CDlgOperationPage::OnSubFoldersClicked() {
  m_bSubFolders = !m_bSubFolders;
  m_pTree->m_bSuppress = !m_bSubFolders;
  m_pSubFolders->setChecked(m_bSubFolders);
}

void CDlgOperationPage::OnBrowse() {
  UpdateData();
  // The folder typed, the last target, the last source's folder, the documents folder.
  QString start = m_strTargetFolder;
  for (const QString& name : {kLastTargetFolder, kLastSourceFolder}) {
    if (start.isEmpty()) start = RememberedFolder(Host().RememberedPaths(), name);
  }
  if (start.isEmpty()) start = DocumentsFolder();
  const QString folder = Host().Dialogs().ChooseFolder(
      this, QCoreApplication::translate("Window", kBrowseTitle.toUtf8().constData()), start);
  if (folder.isEmpty()) return;
  RememberFolderOf(Host().RememberedPaths(), kLastTargetFolder, folder, true);
  m_strTargetFolder = folder;
  m_pTargetEdit->setText(folder);
}

void CDlgOperationPage::UpdateData() {
  m_strTargetFolder = m_pTargetEdit->text();
  m_nSizeValue = m_pSizeEdit->text().toInt();
}

void CDlgOperationPage::RestoreChoices() {
  m_bChoicesRestored = true;
  IRememberedPaths* paths = Host().RememberedPaths();
  if (paths == nullptr) return;
  if (m_pTargetEdit->text().isEmpty()) {
    m_strTargetFolder = paths->Path(kLastTargetFolder);
    m_pTargetEdit->setText(m_strTargetFolder);
  }
  bool number = false;
  const int id = paths->Path(kLastOperation).toInt(&number);
  if (number && ModeButton(id) != nullptr && static_cast<SplitOperation>(id) != m_operation) {
    // Chosen without its range dialog: the ranges of a date or year split are not kept.
    m_operation = static_cast<SplitOperation>(id);
    ModeButton(id)->setChecked(true);
    ApplySplitMode(m_operation);
  }
  const QString size = paths->Path(kLastSizeValue);
  if (m_pSizeEdit->text().isEmpty() && m_pSizeEdit->validator() != nullptr) {
    QString checked = size;
    int at = 0;
    if (m_pSizeEdit->validator()->validate(checked, at) == QValidator::Acceptable)
      m_pSizeEdit->setText(size);
  }
  const int unit = paths->Path(kLastSizeUnit).toInt(&number);
  if (number && unit >= 0 && unit < m_pUnit->count()) m_pUnit->setCurrentIndex(unit);
}

void CDlgOperationPage::RememberChoices() const {
  IRememberedPaths* paths = Host().RememberedPaths();
  if (paths == nullptr) return;
  paths->SetPath(kLastOperation, QString::number(static_cast<int>(m_operation)));
  paths->SetPath(kLastSizeValue, m_pSizeEdit->text().trimmed());
  paths->SetPath(kLastSizeUnit, QString::number(m_pUnit->currentIndex()));
}

void CDlgOperationPage::OnPageEntered(bool) {
  if (!m_bChoicesRestored) RestoreChoices();
  WizardState* state = Host().State();
  // Back from the status page: the tree keeps its items and marks.
  if (state != nullptr && state->treeFilled) return;
  m_pTree->DeleteAllItems();
  const QString path = state != nullptr ? state->options.sourcePath : QString();
  m_pSourcePath->setText(path);
  m_pTree->m_bSuppress = !m_bSubFolders;
  if (state != nullptr && state->realSource) {
    // Read whole on the source page: its views and folders go straight into the tree.
    m_pTree->BeginFill();
    FillRealFolderTree(*state->realSource, *m_pTree);
    m_pTree->EndFill();
    m_strFillError.clear();
  } else {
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
    lines << Translated(kMsgMoreFillNotes).arg(notes.size() - lines.size());
  Host().Dialogs().Message(this, lines.join(u'\n'));
}

int CDlgOperationPage::OnLeavePage() {
  if (WizardState* state = Host().State()) state->treeFilled = false;
  m_strPlannedChoices.clear();  // the source page may open another file under the same path
  return 0;
}

void CDlgOperationPage::Refuse(const QString& text) { Host().Dialogs().Message(this, text); }

bool CDlgOperationPage::RefuseDecimalSize() {
  const QString typed = m_pSizeEdit->text().trimmed();
  if (!typed.contains(u'.') && !typed.contains(u',')) return false;
  bool number = false;
  const double value = QString(typed).replace(u',', u'.').toDouble(&number);
  const bool gb = m_pUnit->currentIndex() != 0;
  const qint64 mb = number ? qRound64(value * (gb ? 1024.0 : 1.0)) : 0;
  Refuse(Translated(kMsgSizeNotWhole).arg(typed, QString::number(mb), m_pUnit->currentText()));
  return true;
}

int CDlgOperationPage::CheckInput() {
  if (OperationRule(Operation()).SizeParts() && RefuseDecimalSize()) return 1;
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

bool CDlgOperationPage::NeedsFolderDocuments() const {
  ST_SPLIT_OPTIONS options;
  FillOptions(options);
  bool someFolders = false;
  WalkFolderTree(*m_pTree, TREEITEM_NULL, [&](TreeItem item, int) {
    someFolders = !m_pTree->GetCheck(item);
    return !someFolders;
  });
  return NeedsFolderMembership(options, someFolders);
}

int CDlgOperationPage::OnCommitPage() {
  if (const int result = CheckInput(); result != 0) return result;
  // Nothing is written from a file in Notes' own format yet: the page stays.
  const WizardState* realState = Host().State();
  if (realState != nullptr && realState->realSource) {
    Refuse(QString(NeedsFolderDocuments() ? kMsgRealSplitNeedsFolders : kMsgRealSplitNotRead)
               .arg(realState->options.sourcePath));
    return 1;
  }
  // Until a plan exists the source's size stands for what the new files take.
  if (!ConfirmTargetFolder(Host().Dialogs(), this, m_strTargetFolder, m_nSourceSize)) return 1;
  ShowPlanWarnings();
  WizardState* state = Host().State();
  if (state == nullptr) return 0;
  FillOptions(state->options);
  RememberFolderOf(Host().RememberedPaths(), kLastTargetFolder, m_strTargetFolder, true);
  RememberChoices();
  state->treeFilled = true;
  return 0;
}

bool CDlgOperationPage::PlanChoices(PlanTable* table, QString& refusal) {
  const WizardState* state = Host().State();
  CVelmoraNSFFileManager* source = Host().Source();
  if (state == nullptr || state->folderTree == nullptr) return false;
  ST_SPLIT_OPTIONS options = state->options;
  FillOptions(options);
  const SplitRequest request = MakeSplitRequest(options, *state->folderTree);
  SplitPlan plan;
  if (state->realSource) {
    // Planned from the documents' summaries; what needs the folders' documents is refused.
    if (NeedsFolderDocuments()) {
      refusal = QString(kMsgRealSplitNeedsFolders).arg(options.sourcePath);
      return false;
    }
    const RealSource& real = *state->realSource;
    plan = PlanSummaries(request, PlanEstimateFor(m_strSamplePath), real.documents, real.title,
                         kMsgRealPlanRow);
  } else {
    if (source == nullptr) return false;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const bool planned =
        PlanSplit(request, *source, PlanEstimateFor(m_strSamplePath), &plan, refusal);
    QGuiApplication::restoreOverrideCursor();
    if (!planned) return false;
  }
  *table = MakePlanTable(plan, PlannedPaths(plan, options.targetFolder));
  m_strPlannedChoices = ChoicesKey(request);
  return true;
}

QString CDlgOperationPage::CurrentChoicesKey() const {
  const WizardState* state = Host().State();
  if (state == nullptr || state->folderTree == nullptr) return {};
  ST_SPLIT_OPTIONS options = state->options;
  FillOptions(options);
  return ChoicesKey(MakeSplitRequest(options, *state->folderTree));
}

void CDlgOperationPage::OnPreview() {
  if (CheckInput() != 0) return;
  PlanTable table;
  QString refusal;
  if (!PlanChoices(&table, refusal)) {
    if (!refusal.isEmpty()) Refuse(refusal);
    return;
  }
  PlanPreviewDialog dialog(std::move(table), this);
  Host().Dialogs().RunModal(dialog);
}

void CDlgOperationPage::ShowPlanWarnings() {
  // The choices planned last (by Preview or an earlier Next) have been shown already.
  if (!m_strPlannedChoices.isEmpty() && m_strPlannedChoices == CurrentChoicesKey()) return;
  PlanTable table;
  QString refusal;
  // A plan that fails here is the run's to report, as it always was.
  if (!PlanChoices(&table, refusal) || table.warnings.isEmpty()) return;
  QStringList warnings = ShownPlanWarnings(table);
  const qsizetype shown = WarningsThatFit(*this, warnings);
  if (warnings.size() > shown) {
    const qsizetype more = warnings.size() - shown;
    warnings.resize(shown);
    warnings << QString(kMsgMoreFillNotes).arg(more);
  }
  Host().Dialogs().Information(this, warnings.join(u'\n'),
                               QCoreApplication::translate("Messages", kPlanWarningsName.data()));
}

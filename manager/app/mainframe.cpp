#include "manager/app/mainframe.h"

#include "manager/app/about.h"
#include "manager/app/panes.h"
#include "manager/app/smalldialogs.h"
#include "manager/app/toolbarcustomize.h"
#include "manager/app/window_placement.h"
#include "manager/notes/messages.h"
#include "manager/notes/translation.h"
#include "manager/res/artwork.h"
#include "manager/wizard/mainsheet.h"
#include "manager/wizard/wizard_buttons.h"
#include "platform/kit/dialogs.h"
#include "platform/kit/lockkeys.h"
#include "platform/kit/looks.h"
#include "platform/os/executablepath.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>
#include <QUrl>

#include <algorithm>
#include <utility>

namespace {

// Must differ from every command number. It is also what QString::toInt() gives for text that is
// no number, which CreateToolBar relies on.
constexpr int kSeparator = 0;
// The tool bar's buttons in order; 0 is a separator.
constexpr int kToolBarCommands[] = {
    CMainFrame::ID_ADD_NEW_NSF, CMainFrame::ID_WIZARD_BACK, CMainFrame::ID_WIZARD_NEXT,
    CMainFrame::ID_STOP_SPLIT,  kSeparator,                CMainFrame::ID_HELP_MANUAL,
    CMainFrame::ID_APP_ABOUT,   CMainFrame::ID_HOME_PAGE,  kSeparator,
    CMainFrame::ID_APP_EXIT};

}  // namespace

// lookNumber_ is read through settings_, so settings_ has to stay declared ahead of it in the
// class.
CMainFrame::CMainFrame(const CAppSettings& settings, vq::kit::IDialogs& dialogs, QWidget* parent)
    : QMainWindow(parent),
      settings_(settings),
      dialogs_(dialogs),
      productInfo_(CProductInfo::Read(settings.RegistryKeyName())),
      lookNumber_(settings_.GetInt(kLookValue, kDefaultLook)),
      appDirectory_(vq::os::executableDirectory()) {
  setObjectName(QStringLiteral("mainFrame"));
  setWindowTitle(QCoreApplication::applicationName());
  setWindowIcon(QIcon(art::kApplicationIcon));
  // A first fit without margins, as the title bar is not known yet; showEvent repeats it with the
  // real ones.
  FitToScreen(QMargins());
  setAcceptDrops(true);  // an .nsf file dropped on the window becomes the source

  // The stored look is shown from the start, so the radio mark never points at a look
  // other than the one on screen.
  if (!vq::kit::ApplyLook(lookNumber_)) {
    // The fallback lives in memory only: the stored number stays as it was until OnLook writes a
    // new one.
    lookNumber_ = kDefaultLook;
    vq::kit::ApplyLook(lookNumber_);
  }

  CreateMenus();
  // Without a screen the depth counts as 32, so neither the message nor the plain tool bar is
  // chosen. A depth of exactly 16 passes too.
  const int depth = screen() != nullptr ? screen()->depth() : 32;
  if (depth < 16) dialogs_.Message(this, kColorDepthMessage);
  CreateToolBar(depth >= 16);
  CreateStatusBar();
  CreateLookMenu();
  CreateClient();
  // Comes last because it dereferences actions from CreateMenus without a null check and asks for
  // the wizard through the main view.
  UpdateCommands();
}

CMainFrame::~CMainFrame() = default;

// The language is read once at start: a choice here is remembered and used from the next start.
void CMainFrame::AddLanguageMenu(QMenu& view) {
  QMenu* menu = view.addMenu(QCoreApplication::translate("Window", "&Language"));
  menu->setObjectName(QStringLiteral("languageMenu"));
  menu->setAccessibleName(QCoreApplication::translate("Window", "Language"));
  auto* group = new QActionGroup(menu);
  const QString current = ChosenLanguage(settings_.GetString(kLanguageValue));
  const std::pair<QLatin1String, QString> choices[] = {
      {kLanguageEnglish, QStringLiteral("English")}, {kLanguageGerman, QStringLiteral("Deutsch")}};
  for (const auto& [language, name] : choices) {
    QAction* action = menu->addAction(name);
    action->setObjectName(QStringLiteral("language_") + language);
    action->setCheckable(true);
    action->setChecked(current == language);
    group->addAction(action);
    connect(action, &QAction::triggered, this, [this, code = QString(language)] {
      if (settings_.GetString(kLanguageValue) == code) return;
      settings_.WriteString(kLanguageValue, code);
      dialogs_.Information(this, kMsgLanguageNextStart, QString());
    });
  }
}

// Runs twice: from the constructor with the designed 800 x 560, then from the first showEvent with
// the size the window has by then, so a resize made between the two is kept.
void CMainFrame::FitToScreen(const QMargins& frame) {
  const QScreen* screen = this->screen();
  if (screen == nullptr) {
    resize(kWidth, kHeight);
    return;
  }
  const QRect area = screen->availableGeometry();
  const QSize designed = placed_ ? size() : QSize(kWidth, kHeight);
  const QRect client = FittedClientGeometry(designed, frame, area);
  // Each side of the minimum is capped by the fitted size, or the minimum would push the window
  // off a small screen: a fitted 800 x 380 gives a minimum of 560 x 380.
  setMinimumSize(QSize(kMinWidth, kMinHeight).boundedTo(client.size()));
  setGeometry(client);
}

void CMainFrame::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // Later shows, such as after hiding or minimising, must not move a window the user has placed.
  if (placed_) return;
  // Set before the call below, because FitToScreen reads it to choose the current size over the
  // designed one.
  placed_ = true;
  // Only a shown window knows its title bar: fit again with it.
  const QRect outer = frameGeometry();
  const QRect inner = geometry();
  // Each margin is the distance from the outer to the inner edge: a frame top at 100 and a client
  // top at 130 give a top margin of 30.
  FitToScreen(QMargins(inner.left() - outer.left(), inner.top() - outer.top(),
                       outer.right() - inner.right(), outer.bottom() - inner.bottom()));
}

void CMainFrame::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  FitBannerPane();
}

void CMainFrame::FitBannerPane() {
  if (splitter_ == nullptr) return;
  // The splitter spans the client from side to side (there are no dock widgets).
  const int total = width();
  const int banner =
      BannerPaneWidth(total, kLeftPaneWidth, kWidth - kLeftPaneWidth, kMinLeftPaneWidth);
  leftView_->setVisible(banner > 0);
  splitter_->setSizes({banner, std::max(0, total - banner)});
}

CVSMainSheet* CMainFrame::Wizard() const {
  return mainView_ != nullptr ? mainView_->Wizard() : nullptr;
}

// `prompt` holds the status bar text and the tool tip parted by a line break: "Stop Split
// Process\nStop" shows the first part in the status bar and "Stop" as the tip. With no line break
// the one text serves as both. The frame owns the action, so it outlives the menus and bars it is
// put in.
QAction* CMainFrame::AddCommand(int command, const QString& menuText, const QString& prompt,
                                const QString& image) {
  auto* action = new QAction(menuText, this);
  action->setData(command);
  const QStringList lines = prompt.split(u'\n');
  action->setStatusTip(lines.value(0));
  action->setToolTip(lines.value(1, lines.value(0)));
  if (!image.isEmpty()) action->setIcon(QIcon(image));
  actions_.insert(command, action);
  return action;
}

void CMainFrame::CreateMenus() {
  QAction* addNew =
      AddCommand(ID_ADD_NEW_NSF, QCoreApplication::translate("Window", "&Add New NSF"),
                 QCoreApplication::translate("Window", "Add New NSF\nAdd New NSF"), art::kAddNew);
  QAction* back =
      AddCommand(ID_WIZARD_BACK, QCoreApplication::translate("Window", "&Back"),
                 QCoreApplication::translate("Window", "Wizard Back\nWizard Back"), art::kBack);
  QAction* next =
      AddCommand(ID_WIZARD_NEXT, QCoreApplication::translate("Window", "&Next"),
                 QCoreApplication::translate("Window", "Wizard Next\nWizard Next"), art::kNext);
  QAction* stop =
      AddCommand(ID_STOP_SPLIT, QCoreApplication::translate("Window", "&Stop"),
                 QCoreApplication::translate("Window", "Stop Split Process\nStop"), art::kStop);
  QAction* exit =
      AddCommand(ID_APP_EXIT, QCoreApplication::translate("Window", "E&xit"),
                 QCoreApplication::translate("Window", "Quit the application\nExit"), art::kExit);
  QAction* statusBarToggle = AddCommand(
      ID_VIEW_STATUS_BAR, QCoreApplication::translate("Window", "&Status Bar"),
      QCoreApplication::translate("Window", "Show or hide the status bar\nToggle StatusBar"));
  QAction* help =
      AddCommand(ID_HELP_MANUAL, QCoreApplication::translate("Window", "&Help"),
                 QCoreApplication::translate("Window", "Open Manual Help\nHelp"), art::kHelp);
  QAction* about = AddCommand(
      ID_APP_ABOUT, QCoreApplication::translate("Window", "&About Quendra..."),
      QCoreApplication::translate("Window", "Display information about software\nAbout Quendra..."),
      art::kAbout);
  QAction* home = AddCommand(
      ID_HOME_PAGE, QCoreApplication::translate("Window", "Home &Page"),
      QCoreApplication::translate("Window", "Visit Company Home Page\nHome Page"), art::kHomePage);
  QAction* customize =
      AddCommand(ID_VIEW_CUSTOMIZE, QCoreApplication::translate("Window", "&Customize..."),
                 QCoreApplication::translate("Window", "Customize toolbars and menus.\nCustomize"));

  exit->setShortcut(QKeySequence::Quit);
  help->setShortcut(QKeySequence::HelpContents);
  statusBarToggle->setCheckable(true);
  statusBarToggle->setChecked(true);

  // Commands that open a dialog or a message run from the event loop, after the menu, the
  // tool bar button or the accessibility action that triggered them has returned.
  const auto command = [this](QAction* action, auto&& run) {
    connect(action, &QAction::triggered, this, std::forward<decltype(run)>(run),
            Qt::QueuedConnection);
  };
  command(addNew, [this] { OnAddNewNsf(); });
  command(back, [this] {
    if (CVSMainSheet* wizard = Wizard()) wizard->OnBack();
  });
  command(next, [this] {
    if (CVSMainSheet* wizard = Wizard()) wizard->OnNext();
  });
  command(stop, [this] {
    if (CVSMainSheet* wizard = Wizard()) wizard->OnStop();
  });
  command(exit, [this] { close(); });
  connect(statusBarToggle, &QAction::toggled, this, [this](bool on) { statusBar()->setVisible(on); });
  command(help, [this] { OnHelp(); });
  command(about, [this] { OnAbout(); });
  command(home, [this] { OnHomePage(); });
  command(customize, [this] { OnCustomize(); });

  QMenuBar* bar = menuBar();
  bar->setAccessibleName(QCoreApplication::translate("Window", "Menu bar"));
  QMenu* file = bar->addMenu(QCoreApplication::translate("Window", "&File"));
  file->addActions({addNew});
  file->addSeparator();
  file->addActions({back, next, stop});
  file->addSeparator();
  file->addAction(exit);
  QMenu* view = bar->addMenu(QCoreApplication::translate("Window", "&View"));
  view->addAction(statusBarToggle);
  AddLanguageMenu(*view);
  QMenu* helpMenu = bar->addMenu(QCoreApplication::translate("Window", "&Help"));
  helpMenu->addActions({help, about, home});
  for (QMenu* menu : {file, view, helpMenu}) {
    menu->setAccessibleName(menu->title().remove(u'&'));
    connect(menu, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommands);
  }
}

void CMainFrame::CreateToolBar(bool hotImages) {
  toolBar_ = addToolBar(QCoreApplication::translate("Window", "Standard"));
  toolBar_->setObjectName(QStringLiteral("standardToolBar"));
  toolBar_->setAccessibleName(QCoreApplication::translate("Window", "Standard"));
  toolBar_->setIconSize(QSize(32, 32));
  toolBar_->setMovable(false);  // no gripper
  toolBar_->setFloatable(false);
  toolBar_->setToolButtonStyle(Qt::ToolButtonIconOnly);
  // Without hot images the buttons do not light up under the mouse.
  if (!hotImages) toolBar_->setStyleSheet(QStringLiteral("QToolButton:hover { background: none; }"));
  toolBar_->setContextMenuPolicy(Qt::DefaultContextMenu);
  // The buttons the user took off the bar last time stay off.
  QSet<int> hidden;
  for (const QString& number :
       settings_.GetString(kHiddenButtonsValue).split(u',', Qt::SkipEmptyParts)) {
    if (ToolBarCommands().contains(number.toInt())) hidden.insert(number.toInt());
  }
  SetToolBarButtons(hidden);
}

// Rebuilds the whole bar from kToolBarCommands, so buttons keep their fixed order whatever the
// order in which they were hidden or brought back.
void CMainFrame::SetToolBarButtons(const QSet<int>& hidden) {
  hiddenButtons_ = hidden;
  QStringList numbers;
  for (const int command : ToolBarCommands()) {
    // Walking the commands in bar order gives one text for one set; the order of a QSet is not
    // fixed and would cause needless writes.
    if (hidden.contains(command)) numbers << QString::number(command);
  }
  const QString stored = numbers.join(u',');
  if (settings_.GetString(kHiddenButtonsValue) != stored)
    settings_.WriteString(kHiddenButtonsValue, stored);
  // Takes the actions off the bar without deleting them, as their parent is the frame; the menus
  // go on using them.
  toolBar_->clear();
  bool pendingSeparator = false;
  for (const int command : kToolBarCommands) {
    if (command == kSeparator) {
      // A separator is only noted here and added once a visible button follows. With Help, About
      // and Home Page hidden, the two separators become one before Exit; with the first four
      // hidden, none leads the bar; with Exit hidden, none trails it.
      pendingSeparator = !toolBar_->actions().isEmpty();
      continue;
    }
    if (hidden.contains(command)) continue;
    if (pendingSeparator) toolBar_->addSeparator();
    pendingSeparator = false;
    toolBar_->addAction(actions_.value(command));
  }
}

QList<int> CMainFrame::ToolBarCommands() {
  QList<int> commands;
  for (const int command : kToolBarCommands) {
    if (command != kSeparator) commands << command;
  }
  return commands;
}

void CMainFrame::CreateStatusBar() {
  QStatusBar* bar = statusBar();
  bar->setAccessibleName(QCoreApplication::translate("Window", "Status bar"));
  bar->setSizeGripEnabled(false);
  // A prompt shown while a command is highlighted hides the pane; "Ready" comes back after.
  messagePane_ = new QLabel(QCoreApplication::translate("Window", "Ready"), bar);
  messagePane_->setObjectName(QStringLiteral("messagePane"));
  messagePane_->setAccessibleName(QCoreApplication::translate("Window", "Ready"));
  bar->addWidget(messagePane_, 1);
  for (const QString& text : {QStringLiteral("CAP"), QStringLiteral("NUM"), QStringLiteral("SCRL")}) {
    auto* pane = new QLabel(text, bar);
    pane->setObjectName(text);
    pane->setAccessibleName(text);
    pane->setFrameShape(QFrame::Panel);
    pane->setFrameShadow(QFrame::Sunken);
    pane->setAlignment(Qt::AlignCenter);
    pane->setMinimumWidth(pane->fontMetrics().horizontalAdvance(text) + 12);
    bar->addPermanentWidget(pane);
    lockPanes_ << pane;
  }
  UpdateLockPanes();
  connect(&lockTimer_, &QTimer::timeout, this, &CMainFrame::UpdateLockPanes);
  lockTimer_.start(500);
}

void CMainFrame::UpdateLockPanes() {
  const vq::kit::LockKeys keys = vq::kit::ReadLockKeys();
  // Three entries for the three panes: a pane added in CreateStatusBar needs its state here, or
  // the loop reads past the end.
  const bool states[3] = {keys.capsLock, keys.numLock, keys.scrollLock};
  for (int i = 0; i < lockPanes_.size(); ++i) {
    // Where the platform does not tell, the panes show their texts as they stand.
    lockPanes_[i]->setEnabled(!keys.known || states[i]);
  }
}

void CMainFrame::CreateLookMenu() {
  lookMenu_ = new QMenu(QCoreApplication::translate("Window", "Tool bar"), this);
  lookMenu_->setAccessibleName(QCoreApplication::translate("Window", "Tool bar"));
  QMenu* looks = lookMenu_->addMenu(QCoreApplication::translate("Window", "&Application Look"));
  looks->setAccessibleName(QCoreApplication::translate("Window", "Application Look"));
  QMenu* office2007 = nullptr;
  auto* group = new QActionGroup(this);
  for (const vq::kit::LookInfo& look : vq::kit::Looks()) {
    QAction* action = new QAction(
        QCoreApplication::translate("Window", look.menuText.toUtf8().constData()), this);
    action->setData(look.number);
    action->setCheckable(true);
    action->setActionGroup(group);
    actions_.insert(look.number, action);
    connect(action, &QAction::triggered, this, [this, number = look.number] { OnLook(number); });
    if (look.office2007) {
      if (office2007 == nullptr) {
        office2007 = looks->addMenu(QStringLiteral("Office 200&7"));
        office2007->setAccessibleName(QStringLiteral("Office 2007"));
      }
      office2007->addAction(action);
    } else {
      looks->addAction(action);
    }
  }
  lookMenu_->addSeparator();
  lookMenu_->addAction(actions_.value(ID_VIEW_CUSTOMIZE));

  // The context-menu key and Shift+F10 open it from the keyboard.
  auto* openMenu = new QAction(this);
  openMenu->setShortcuts({QKeySequence(Qt::SHIFT | Qt::Key_F10), QKeySequence(Qt::Key_Menu)});
  connect(openMenu, &QAction::triggered, this, [this] {
    UpdateCommands();
    lookMenu_->popup(toolBar_->mapToGlobal(QPoint(0, toolBar_->height())));
  });
  addAction(openMenu);
}

QMenu* CMainFrame::createPopupMenu() {
  UpdateCommands();
  // The caller deletes the menu it gets: hand it a copy that shares our actions.
  auto* menu = new QMenu(this);
  menu->addActions(lookMenu_->actions());
  return menu;
}

void CMainFrame::CreateClient() {
  splitter_ = new CUsefulSplitterWnd(this);
  splitter_->setObjectName(QStringLiteral("splitter"));
  leftView_ = new CVSLeftView(splitter_);
  mainView_ = new CVSMainView(splitter_);
  splitter_->addWidget(leftView_);
  splitter_->addWidget(mainView_);
  splitter_->setStretchFactor(0, 0);
  splitter_->setStretchFactor(1, 1);
  splitter_->setSizes({kLeftPaneWidth, kWidth - kLeftPaneWidth});
  setCentralWidget(splitter_);
  splitter_->m_bLocked = true;
  FitBannerPane();
}

void CMainFrame::UpdateCommands() {
  CVSMainSheet* wizard = Wizard();
  const WizardButtons buttons = wizard != nullptr ? wizard->Buttons() : WizardButtons();
  actions_.value(ID_ADD_NEW_NSF)->setEnabled(buttons.addNewCommand);
  actions_.value(ID_WIZARD_BACK)->setEnabled(buttons.backCommand);
  actions_.value(ID_WIZARD_NEXT)->setEnabled(buttons.nextCommand);
  actions_.value(ID_STOP_SPLIT)->setEnabled(buttons.stopCommand);
  actions_.value(ID_VIEW_STATUS_BAR)->setChecked(!statusBar()->isHidden());
  if (QAction* look = actions_.value(lookNumber_)) look->setChecked(true);
}

void CMainFrame::OnAddNewNsf() {
  CVSMainSheet* wizard = Wizard();
  if (wizard == nullptr) return;
  wizard->SetCurPage(0);
  wizard->ShowCurrentPage(true);
}

QString CMainFrame::DroppedSource(const QMimeData* data) {
  // Two files at once are turned down rather than one being picked.
  if (data == nullptr || data->urls().size() != 1) return QString();
  const QUrl url = data->urls().first();
  const QString path = url.toLocalFile();
  // The extension is compared without regard to case, so "Archive.NSF" passes; isFile() turns down
  // a folder with such a name and a path that does not exist.
  return url.isLocalFile() && path.endsWith(QStringLiteral(".nsf"), Qt::CaseInsensitive) &&
                 QFileInfo(path).isFile()
             ? path
             : QString();
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event) {
  CVSMainSheet* wizard = Wizard();
  // Leaving the event unaccepted makes the desktop show that the drop is refused, and no drop
  // follows.
  if (wizard != nullptr && !wizard->IsSplitRunning() && !DroppedSource(event->mimeData()).isEmpty())
    event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event) {
  CVSMainSheet* wizard = Wizard();
  const QString path = DroppedSource(event->mimeData());
  if (wizard == nullptr || wizard->IsSplitRunning() || path.isEmpty()) return;
  event->acceptProposedAction();
  wizard->ChooseSource(path);
}

void CMainFrame::SetInputEnabled(bool enabled) {
  if (QWidget* menu = menuWidget()) menu->setEnabled(enabled);
  for (QToolBar* bar : findChildren<QToolBar*>(Qt::FindDirectChildrenOnly))
    bar->setEnabled(enabled);
  leftView_->setEnabled(enabled);
  mainView_->setEnabled(enabled);
}

void CMainFrame::OnLook(int number) {
  // A look that cannot be applied is neither remembered nor stored, so the next start does not try
  // it.
  if (!vq::kit::ApplyLook(number)) return;
  lookNumber_ = number;
  // A click has already checked the action; this serves callers that pass a number directly.
  if (QAction* look = actions_.value(number)) look->setChecked(true);
  update();
  settings_.WriteInt(kLookValue, lookNumber_);
}

void CMainFrame::OnHelp() {
  const QString path = appDirectory_ + u'/' + kHelpFileName;
  // Tested apart from opening, so a missing file and a missing program to show it give different
  // messages.
  if (!QFileInfo(path).isFile()) {
    dialogs_.Message(this, kHelpMissing);
    return;
  }
  OpenOrSay(path);
}

void CMainFrame::OnHomePage() { OpenOrSay(productInfo_.homePage); }

void CMainFrame::OpenOrSay(const QString& target) {
  if (!dialogs_.OpenWithDesktop(target))
    dialogs_.Message(this, Translated(kMsgNoDesktopHandler).arg(target));
}

void CMainFrame::OnAbout() {
  CDlgAbout about(dialogs_, productInfo_, this);
  dialogs_.RunModal(about);
}

void CMainFrame::OnCustomize() {
  CDlgToolbarCustomize dialog(*this, this);
  dialogs_.RunModal(dialog);
}

void CMainFrame::customEvent(QEvent* event) {
  // The type is registered at run time and is no compile-time constant, so it is compared here and
  // cannot be a case label.
  if (event->type() == kStartupMessage) {
    OnStartupMessage();
    return;
  }
  QMainWindow::customEvent(event);
}

void CMainFrame::OnStartupMessage() {
  ++startupMessagesHandled_;
  if (CVSMainSheet* wizard = mainView_->CreateWizard(dialogs_)) {
    wizard->SetRememberedPaths(&rememberedPaths_);
    wizard->SetWindowInputSwitch([this](bool enabled) { SetInputEnabled(enabled); });
    connect(wizard, &CVSMainSheet::StateChanged, this, &CMainFrame::UpdateCommands);
  }
  setWindowTitle(QCoreApplication::applicationName());
  update();
  CDlgTemp temp(this);
  dialogs_.RunModal(temp);
  UpdateCommands();
}

void CMainFrame::closeEvent(QCloseEvent* event) {
  CVSMainSheet* wizard = Wizard();
  // Tested before the question, so the user is not asked to confirm a close that would be refused
  // anyway.
  if (wizard != nullptr && wizard->IsSplitRunning()) {
    dialogs_.Message(this, kSplitRunningOnClose);
    event->ignore();
    return;
  }
  if (!dialogs_.Question(this, kCloseQuestion)) {
    event->ignore();
    return;
  }
  // Done only once the close is certain, as the window goes on being used after either refusal
  // above.
  if (wizard != nullptr) wizard->ReleasePages();
  event->accept();
}

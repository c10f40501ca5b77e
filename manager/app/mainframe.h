// The manager's single main window: menu bar, tool bar, status bar and the locked splitter
// with the banner on the left and the main view on the right. The wizard appears in the
// main view when the start-up message (kStartupMessage) is handled. Commands carry their numbers as
// their actions' data and drive the wizard; their enabled state follows the wizard's
// StateChanged signal. Closing is refused while a split runs and confirmed otherwise.
// Every dialog goes through the dialog seam the frame is given. It opens at its designed
// size unless the screen's available area is smaller, inside that area, and can be resized.
#pragma once

#include "manager/app/appsettings.h"

#include <QEvent>
#include <QHash>
#include <QList>
#include <QMainWindow>
#include <QMargins>
#include <QSet>
#include <QTimer>

class CUsefulSplitterWnd;
class CVSLeftView;
class CVSMainSheet;
class CVSMainView;
class QAction;
class QLabel;
class QMenu;
class QMimeData;
class QToolBar;

namespace vq::kit {
class IDialogs;
}

class CMainFrame : public QMainWindow {
  Q_OBJECT

 public:
  static inline const QEvent::Type kStartupMessage =
      static_cast<QEvent::Type>(QEvent::registerEventType());
  static constexpr int kDefaultLook = 32831;  // "&Blue Style"
  static constexpr int kWidth = 800;
  static constexpr int kHeight = 560;
  // The smallest size it can be dragged to (less when the screen is smaller).
  static constexpr int kMinWidth = 560;
  static constexpr int kMinHeight = 400;
  static constexpr int kLeftPaneWidth = 200;
  // Narrower than this, the banner pane is hidden (see BannerPaneWidth).
  static constexpr int kMinLeftPaneWidth = 80;
  static inline const QString kLookValue = QStringLiteral("ApplicationLook");
  // The tool bar's hidden buttons, their command numbers joined by ",".
  static inline const QString kHiddenButtonsValue = QStringLiteral("HiddenToolBarButtons");
  static inline const QString kHelpFileName = QStringLiteral("VelmoraQuendra.html");
  static inline const QString kHelpMissing = QStringLiteral(
      QT_TRANSLATE_NOOP("Messages", "Help file not found please reinstall the software."));
  static inline const QString kSplitRunningOnClose = QStringLiteral(QT_TRANSLATE_NOOP(
      "Messages",
      "Splitter process is running. Please stop current process and then close the application."));
  static inline const QString kCloseQuestion = QStringLiteral(
      QT_TRANSLATE_NOOP("Messages", "Are you sure you want to close the application?"));
  static inline const QString kColorDepthMessage = QStringLiteral(QT_TRANSLATE_NOOP(
      "Messages",
      "You need to set the color quality to 16 bit or higher to see this demo properly"));

  // Command numbers.
  enum : int {
    ID_ADD_NEW_NSF = 32850,
    ID_WIZARD_BACK = 32857,
    ID_WIZARD_NEXT = 32858,
    ID_STOP_SPLIT = 32853,
    ID_APP_EXIT = 57665,
    ID_VIEW_STATUS_BAR = 59393,
    ID_HELP_MANUAL = 32855,
    ID_APP_ABOUT = 57664,
    ID_HOME_PAGE = 32854,
    ID_VIEW_CUSTOMIZE = 32770,
  };

  // `settings` and `dialogs` must outlive the frame.
  CMainFrame(const CAppSettings& settings, vq::kit::IDialogs& dialogs, QWidget* parent = nullptr);
  ~CMainFrame() override;

  int LookNumber() const { return lookNumber_; }
  int StartupMessagesHandled() const { return startupMessagesHandled_; }

  // The action of a command number (the looks included); null for an unknown number.
  QAction* Action(int command) const { return actions_.value(command); }
  QToolBar* ToolBar() const { return toolBar_; }
  CUsefulSplitterWnd* Splitter() const { return splitter_; }
  CVSLeftView* LeftView() const { return leftView_; }
  CVSMainView* MainView() const { return mainView_; }
  // Null before the start-up message.
  CVSMainSheet* Wizard() const;
  QLabel* MessagePane() const { return messagePane_; }
  vq::kit::IDialogs& Dialogs() const { return dialogs_; }
  const CProductInfo& ProductInfo() const { return productInfo_; }
  // The tool bar's context menu: the looks and "Customize...".
  QMenu* LookMenu() const { return lookMenu_; }

  // Enable rules of the wizard's commands and the radio mark of the looks.
  void UpdateCommands();

  // The tool bar's commands in order, and which of them the bar leaves out (kept in the
  // settings from one start to the next).
  static QList<int> ToolBarCommands();
  const QSet<int>& HiddenToolBarButtons() const { return hiddenButtons_; }
  void SetToolBarButtons(const QSet<int>& hidden);

  // Where the help file is looked for: the program's folder unless a test moves it.
  void SetAppDirectory(const QString& directory) { appDirectory_ = directory; }

  void OnAddNewNsf();
  void OnLook(int number);
  void OnHelp();
  void OnHomePage();
  void OnAbout();
  void OnCustomize();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void customEvent(QEvent* event) override;
  QMenu* createPopupMenu() override;

 private:
  QAction* AddCommand(int command, const QString& menuText, const QString& prompt,
                      const QString& image = QString());
  void CreateMenus();
  void CreateToolBar(bool hotImages);
  void CreateStatusBar();
  void CreateLookMenu();
  void AddLanguageMenu(QMenu& view);
  void CreateClient();
  void OnStartupMessage();
  void UpdateLockPanes();
  // The menu bar, the tool bars and both panes (the wizard's among them) on or off, while the
  // wizard's source page shows what its Next reads.
  void SetInputEnabled(bool enabled);
  // Hands `target` to the desktop; says so when no program took it.
  void OpenOrSay(const QString& target);
  // The one local .nsf file `data` carries; empty for anything else.
  static QString DroppedSource(const QMimeData* data);
  // Sizes and places the frame on its screen (see window_placement.h); `frame` is what the
  // title bar and borders add.
  void FitToScreen(const QMargins& frame);
  // The banner pane narrowed or hidden as the client's width asks.
  void FitBannerPane();

  const CAppSettings& settings_;
  CSettingsPaths rememberedPaths_{settings_};
  vq::kit::IDialogs& dialogs_;
  CProductInfo productInfo_;
  int lookNumber_;
  QString appDirectory_;
  QSet<int> hiddenButtons_;
  QList<QLabel*> lockPanes_;
  QTimer lockTimer_;
  int startupMessagesHandled_ = 0;
  bool placed_ = false;  // fitted once shown, with the title bar counted
  QHash<int, QAction*> actions_;
  QToolBar* toolBar_ = nullptr;
  QMenu* lookMenu_ = nullptr;
  QLabel* messagePane_ = nullptr;
  CUsefulSplitterWnd* splitter_ = nullptr;
  CVSLeftView* leftView_ = nullptr;
  CVSMainView* mainView_ = nullptr;
};

// The main window: its commands and their enable rules, close rules, looks, help, About,
// Customize, and the panes.
#include "manager/app/about.h"
#include "manager/app/panes.h"
#include "manager/app/smalldialogs.h"
#include "manager/app/toolbarcustomize.h"
#include "manager/engine/split_options.h"
#include "manager/notes/messages.h"
#include "manager/wizard/dlgimage.h"
#include "manager/wizard/folderfilldialog.h"
#include "manager/wizard/mainsheet.h"
#include "manager/wizard/operationpage.h"
#include "manager/wizard/page_call_watcher.h"
#include "manager/wizard/planpreviewdialog.h"
#include "manager/wizard/sourcepage.h"
#include "manager/wizard/statuspage.h"
#include "platform/kit/linkbutton.h"
#include "platform/kit/looks.h"
#include "platform/kit/report_grid.h"
#include "tests/wizard/shell_fixture.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <cmath>

using vq::kit::DialogRequest;

namespace {

// "text=number" per item, "-" for a separator.
QStringList Items(const QList<QAction*>& actions) {
  // The mnemonic mark stays in the text, so the lists compared with this pin it down too. An
  // action without a number reads as 0, as in "&Language=0" for the submenu.
  QStringList items;
  for (QAction* action : actions) {
    items << (action->isSeparator() ? QStringLiteral("-")
                                    : action->text() + u'=' + QString::number(action->data().toInt()));
  }
  return items;
}

// The visible controls under `root` a screen reader cannot name; tool bar buttons are named by
// their actions.
QStringList UnnamedControls(QWidget& root, const QString& where) {
  QStringList unnamed;
  for (QWidget* widget : root.findChildren<QWidget*>()) {
    // The kinds of widget a user operates. Labels and plain containers fall through and are not
    // reported.
    const bool control = qobject_cast<QAbstractButton*>(widget) || qobject_cast<QLineEdit*>(widget) ||
                         qobject_cast<QComboBox*>(widget) || qobject_cast<QAbstractSpinBox*>(widget) ||
                         qobject_cast<QPlainTextEdit*>(widget) || qobject_cast<QProgressBar*>(widget) ||
                         qobject_cast<QAbstractItemView*>(widget);
    const auto* tool = qobject_cast<QToolButton*>(widget);
    // Parts Qt builds inside a control (a combo box's list, a date edit's line, a list's
    // header) are named by it.
    const QWidget* parent = widget->parentWidget();
    // Just the direct parent is looked at, so a control placed deeper inside another one still
    // needs a name.
    const bool inner = parent != nullptr && (qobject_cast<const QComboBox*>(parent) ||
                                             qobject_cast<const QAbstractSpinBox*>(parent) ||
                                             qobject_cast<const QAbstractItemView*>(parent));
    // A tool button without a default action gets no exemption: it has no action to take a name
    // from.
    if (control && !inner && widget->isVisibleTo(&root) && widget->accessibleName().isEmpty() &&
        !(tool != nullptr && tool->defaultAction() != nullptr)) {
      unnamed << where + u' ' + widget->metaObject()->className() + u' ' + widget->objectName();
    }
  }
  return unnamed;
}

// Switching looks while the wizard is shown: the texts on every page stay readable on the
// sheet, disabled controls look disabled, and the keyboard focus is framed visibly.
template <typename Contrast>
void CheckLooksOnThePages(ShellFixture& shell, const Contrast& contrast) {
  // A failed QVERIFY in a helper returns from the helper alone. The failure is recorded, but the
  // calling test carries on after the call.
  CVSMainSheet& sheet = shell.Sheet();
  // Read once before the first switch, so the labels of all four looks are measured against this
  // one background.
  const QColor sheetColour = sheet.palette().color(QPalette::Window);
  for (const int look : {32832, 32831, 32826, 32834}) {
    shell.Frame().Action(look)->trigger();
    for (int page = 0; page < CVSMainSheet::kPageCount; ++page) {
      shell.GoToPage(page);
      for (QLabel* label : sheet.findChildren<QLabel*>()) {
        // Labels of the pages not shown are skipped here and judged when the loop reaches their
        // page.
        if (!label->isVisible() || label->text().isEmpty()) continue;
        const double ratio = contrast(label->palette().color(QPalette::WindowText), sheetColour);
        QVERIFY2(ratio >= 4.5, qPrintable(QStringLiteral("look %1, page %2: \"%3\" at %4:1")
                                              .arg(look)
                                              .arg(page)
                                              .arg(label->text())
                                              .arg(ratio, 0, 'f', 2)));
      }
    }
    shell.GoToPage(0);
    // <Back is disabled on the first page: its text is not drawn as an enabled button's.
    QPushButton* back = sheet.BackButton();
    QVERIFY(!back->isEnabled());
    const QPalette palette = back->palette();
    // Were the two groups alike, a style would have no other text colour to draw a disabled button
    // with. The next check asks the same of the background of fields.
    QVERIFY(palette.color(QPalette::Disabled, QPalette::ButtonText) !=
            palette.color(QPalette::Active, QPalette::ButtonText));
    QVERIFY(QApplication::palette().color(QPalette::Disabled, QPalette::Base) !=
            QApplication::palette().color(QPalette::Active, QPalette::Base));
    // The palettes may differ and the button still be painted alike, so the pixels are compared as
    // well. The button is enabled by hand for this and must be disabled again, as the first page
    // requires, before the next look is tried.
    QImage disabledLook = back->grab().toImage();
    back->setEnabled(true);
    QVERIFY(back->grab().toImage() != disabledLook);
    back->setEnabled(false);
  }
}

}  // namespace

// Each slot builds its own ShellFixture, so window, settings and recorded requests start afresh.
// The look is different: it is set on the application and its palette, and outlasts the window
// that chose it.
class TestMainFrame : public QObject {
  Q_OBJECT

 private slots:
  void menusToolBarAndStatusBarAsDesigned();
  void theStepStripSpansAWideWindow();
  void theStatusGridGrowsWithTheWindow();
  void windowIsResizableAndEveryControlIsNamed();
  void commandsFollowThePageAndTheSplit_data();
  void commandsFollowThePageAndTheSplit();
  void addNewNsfReturnsToTheSourcePageAsking();
  void closeRules();
  void looksMarkStoreAndApply();
  void storedLookIsAppliedAtStart();
  void keyboardFocusIsFramedPlainly();
  void helpOpensTheManualOrSaysItIsMissing();
  void aboutShowsTheProductAndItsLinks();
  void customizeHidesAndResetsButtons();
  void panesFollowTheStatusBarAndDoNotMove();
  void startUpRunsTheHiddenDialogWhichReturnsAtOnce();
};

// Texts, order and command numbers are written out literally, so a renamed, moved or renumbered
// command fails here even if the constants in the frame change along with it.
void TestMainFrame::menusToolBarAndStatusBarAsDesigned() {
  ShellFixture shell;
  CMainFrame& frame = shell.Frame();
  const QList<QAction*> menus = frame.menuBar()->actions();
  QCOMPARE(menus.size(), 3);
  QCOMPARE(Items(menus[0]->menu()->actions()),
           (QStringList{"&Add New NSF=32850", "-", "&Back=32857", "&Next=32858", "&Stop=32853", "-",
                        "E&xit=57665"}));
  QCOMPARE(Items(menus[1]->menu()->actions()), (QStringList{"&Status Bar=59393", "&Language=0"}));
  QCOMPARE(Items(menus[2]->menu()->actions()),
           (QStringList{"&Help=32855", "&About Quendra...=57664", "Home &Page=32854"}));
  // Every item of a menu has a mnemonic of its own.
  for (QAction* menu : menus) {
    // A set keeps each letter once, so it ends up smaller than the item count as soon as two items
    // share a mnemonic. The first menu gives a, b, n, s and x for its five items.
    QSet<QChar> keys;
    int items = 0;
    for (QAction* item : menu->menu()->actions()) {
      if (item->isSeparator()) continue;
      ++items;
      const qsizetype amp = item->text().indexOf(u'&');
      // Guards the at() below: a text with no mark, or with the mark as its last character, has no
      // letter to read.
      QVERIFY2(amp >= 0 && amp + 1 < item->text().size(), qPrintable(item->text()));
      keys.insert(item->text().at(amp + 1).toLower());
    }
    QCOMPARE(keys.size(), items);
  }
  QCOMPARE(Items(frame.ToolBar()->actions()),
           (QStringList{"&Add New NSF=32850", "&Back=32857", "&Next=32858", "&Stop=32853", "-",
                        "&Help=32855", "&About Quendra...=57664", "Home &Page=32854", "-",
                        "E&xit=57665"}));
  QCOMPARE(frame.ToolBar()->iconSize(), QSize(32, 32));
  QCOMPARE(frame.ToolBar()->windowTitle(), QString("Standard"));

  // Prompt strings: status text on the first line, tool tip on the second.
  QAction* stop = frame.Action(CMainFrame::ID_STOP_SPLIT);
  QCOMPARE(stop->statusTip(), QString("Stop Split Process"));
  QCOMPARE(stop->toolTip(), QString("Stop"));
  QCOMPARE(frame.MessagePane()->text(), QString("Ready"));
  // Hovering over a tool bar button puts the status tip of its action into the status bar as a
  // temporary message.
  QTest::mouseMove(frame.ToolBar()->widgetForAction(frame.Action(CMainFrame::ID_APP_ABOUT)));
  QCOMPARE(frame.statusBar()->currentMessage(), QString("Display information about software"));
  // The temporary message does not change the text of the labels, so "Ready" is still found among
  // the panes while the tip is on show.
  QStringList panes;
  for (QLabel* label : frame.statusBar()->findChildren<QLabel*>()) {
    if (!label->text().isEmpty()) panes << label->text();
  }
  QCOMPARE(panes, (QStringList{"Ready", "CAP", "NUM", "SCRL"}));
}

void TestMainFrame::windowIsResizableAndEveryControlIsNamed() {
  ShellFixture shell;
  CMainFrame& frame = shell.Frame();
  QCOMPARE(frame.size(), QSize(800, 560));  // at scale 1 on a screen large enough
  QVERIFY(frame.minimumSize().width() < 800 && frame.maximumSize().width() > 800);
  QCOMPARE(frame.windowTitle(), QString("Velmora Quendra Full Version"));
  // Every page, and the dialogs the pages and the menus open.
  QStringList inspected;
  QStringList unnamed;
  // Serves the dialogs OpenEachDialog opens as well as the two made by hand below. Its result,
  // Rejected, leaves each dialog as if cancelled.
  const auto inspect = [&](QDialog& dialog) {
    dialog.show();
    inspected << dialog.objectName();
    unnamed << UnnamedControls(dialog, dialog.objectName());
    return int(QDialog::Rejected);
  };
  for (int page = 0; page < CVSMainSheet::kPageCount; ++page) {
    shell.GoToPage(page);
    unnamed << UnnamedControls(frame, QStringLiteral("page %1").arg(page));
  }
  shell.OpenEachDialog(inspect);
  // The fill's wait dialog closes itself too soon on a tree this small: made here.
  CDlgFolderFill fill(shell.Dialogs(), &frame);
  inspect(fill);
  // The preview, over a plan of one file with a warning.
  PlanTable plan;
  plan.rows.push_back(PlanTableRow{"/out/mail.nsf", "Mail", 0, 4096, {}, true, false});
  plan.warnings << "Warning: /out/mail.nsf would hold no document";
  PlanPreviewDialog preview(plan, &frame);
  inspect(preview);
  // Names and order must match exactly, which proves that no dialog was skipped. A dialog newly
  // added to OpenEachDialog has to be entered here.
  QCOMPARE(inspected,
           (QStringList{"dateRangeDialog", "yearRangeDialog", "nsfFileSearch", "CDlgAbout",
                        "CDlgToolbarCustomize", "folderFillDialog", "planPreviewDialog"}));
  QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(", ")));
}

void TestMainFrame::commandsFollowThePageAndTheSplit_data() {
  QTest::addColumn<int>("page");
  QTest::addColumn<bool>("running");
  // Add New NSF, Back, Next, Stop, Exit.
  QTest::addColumn<QList<bool>>("enabled");
  // The flags stand in the order of the `commands` array in the test below, so the two must be
  // changed together. On the source page there is nothing to go back to, and Add New NSF would
  // lead to where the user already is.
  QTest::newRow("source") << 0 << false << QList<bool>{false, false, true, false, true};
  QTest::newRow("operation") << 1 << false << QList<bool>{true, true, true, false, true};
  QTest::newRow("status, idle") << 2 << false << QList<bool>{true, true, false, false, true};
  // Exit stays enabled during a split; the refusal comes from the close rules when it is used.
  QTest::newRow("status, running") << 2 << true << QList<bool>{false, false, false, true, true};
}

void TestMainFrame::commandsFollowThePageAndTheSplit() {
  QFETCH(int, page);
  QFETCH(bool, running);
  QFETCH(QList<bool>, enabled);
  ShellFixture shell;
  CMainFrame& frame = shell.Frame();
  shell.GoToPage(page);
  FakeSplitRun split;
  // Only the presence of a running split is needed for the rules, so a fake stands in and no mail
  // file is read.
  if (running) shell.Sheet().StatusPage()->SetRunningSplit(&split);
  const int commands[] = {CMainFrame::ID_ADD_NEW_NSF, CMainFrame::ID_WIZARD_BACK,
                          CMainFrame::ID_WIZARD_NEXT, CMainFrame::ID_STOP_SPLIT, CMainFrame::ID_APP_EXIT};
  QList<bool> actual;
  for (const int command : commands) actual << frame.Action(command)->isEnabled();
  QCOMPARE(actual, enabled);  // no idle pass needed: the change itself updates them
  if (running) {
    // `split` was declared after the shell and is destroyed first, so the page must let go of it
    // here. The commands then have to return to their idle state at once.
    shell.Sheet().StatusPage()->SetRunningSplit(nullptr);
    QVERIFY(frame.Action(CMainFrame::ID_ADD_NEW_NSF)->isEnabled());
    QVERIFY(!frame.Action(CMainFrame::ID_STOP_SPLIT)->isEnabled());
  }
}

void TestMainFrame::addNewNsfReturnsToTheSourcePageAsking() {
  ShellFixture shell;
  shell.GoToPage(1);
  // The spy is attached after the source page has been left and before the command is triggered,
  // so it records this one return and not the moves before it.
  PageCallSpy source(shell.Sheet().SourcePage());
  shell.Frame().Action(CMainFrame::ID_ADD_NEW_NSF)->trigger();
  QVERIFY(shell.WaitForPage(0));
  // The whole list is compared: entering the page twice, or with another value than 1, fails.
  QCOMPARE(source.messages, (QList<QPair<int, long long>>{{PAGE_CALL_ENTERED, 1}}));
  QVERIFY(!shell.Frame().Action(CMainFrame::ID_ADD_NEW_NSF)->isEnabled());
}

// Three attempts on one window: with a split running the close is refused without a question, when
// idle it is asked and declined, and then it is asked and agreed to.
void TestMainFrame::closeRules() {
  ShellFixture shell;
  CMainFrame& frame = shell.Frame();
  shell.GoToPage(2);
  FakeSplitRun split;
  shell.Sheet().StatusPage()->SetRunningSplit(&split);
  frame.Action(CMainFrame::ID_APP_EXIT)->trigger();
  ShellFixture::Settle();
  QVERIFY(frame.isVisible());
  QCOMPARE(shell.Dialogs().Texts(DialogRequest::Message),
           QStringList{"Splitter process is running. Please stop current process and then close the application."});
  // The refusal must come before the question, or the user would agree to a close that then does
  // not happen.
  QVERIFY(shell.Dialogs().Texts(DialogRequest::Question).isEmpty());

  shell.Sheet().StatusPage()->SetRunningSplit(nullptr);
  // The message of the first attempt is dropped, and the answer is queued before close(), which
  // asks while it runs.
  shell.Dialogs().ClearRequests();
  shell.Dialogs().QueueQuestion(false);
  frame.close();
  QVERIFY(frame.isVisible());
  QCOMPARE(shell.Dialogs().Texts(DialogRequest::Question),
           QStringList{"Are you sure you want to close the application?"});
  // A declined close must leave everything as it was, with pages and options alive and the same
  // page shown.
  QVERIFY(shell.Sheet().StatusPage() != nullptr && shell.Sheet().Options() != nullptr);
  QCOMPARE(shell.Sheet().ShownPage(), 2);

  shell.Dialogs().QueueQuestion(true);
  frame.close();
  QVERIFY(!frame.isVisible());
  // After an agreed close the sheet can still be asked, but it returns null for its status page
  // and its options, so code that runs this late has to check them.
  QVERIFY(shell.Sheet().StatusPage() == nullptr && shell.Sheet().Options() == nullptr);
}

void TestMainFrame::looksMarkStoreAndApply() {
  ShellFixture shell;
  CMainFrame& frame = shell.Frame();
  // No look is stored in this shell, so 32831 is the one the frame falls back on.
  QCOMPARE(frame.LookNumber(), 32831);
  QVERIFY(frame.Action(32831)->isChecked());
  QCOMPARE(vq::kit::AppliedLook(), 32831);
  QCOMPARE(frame.Action(32831)->text(), QString("&Blue Style"));

  frame.Action(32832)->trigger();
  QCOMPARE(frame.LookNumber(), 32832);
  QVERIFY(frame.Action(32832)->isChecked());
  QVERIFY(!frame.Action(32831)->isChecked());
  // The fallback 0 is not the number chosen, so a value that was never written cannot pass for the
  // stored look.
  QCOMPARE(shell.Settings().GetInt("ApplicationLook", 0), 32832);
  QCOMPARE(vq::kit::AppliedLook(), 32832);
  QCOMPARE(QApplication::palette().color(QPalette::Window), vq::kit::FindLook(32832)->window);
  // The Office 2007 looks tell themselves apart.
  QSet<QRgb> colours;
  // Collected as a set of colours: two looks with the same window colour would leave fewer than
  // four entries.
  for (int look = 32831; look <= 32834; ++look) colours.insert(vq::kit::FindLook(look)->window.rgb());
  QCOMPARE(colours.size(), 4);
  // In every look text stays readable: plain, and on a selected row (contrast 4.5:1 at least).
  const auto luminance = [](const QColor& c) {
    // Turns a channel between 0 and 1 from its sRGB value into linear light, with a straight line
    // for the darkest values and a power curve above them.
    const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    // The weights add up to 1, so black gives 0 and white gives 1.
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
  };
  const auto contrast = [&](const QColor& a, const QColor& b) {
    const double la = luminance(a), lb = luminance(b);
    // The lighter colour always goes on top, so the order of the arguments does not matter. Black
    // and white give 1.05 / 0.05 = 21, and two equal colours give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
  };
  for (const vq::kit::LookInfo& look : vq::kit::Looks()) {
    // Applies the look directly and not through a command of the frame, so the frame's own mark
    // and the stored number stay at 32832 during this loop.
    QVERIFY(vq::kit::ApplyLook(look.number));
    const QPalette palette = QApplication::palette();
    for (const auto& [text, back] : {std::pair{QPalette::Text, QPalette::Base},
                                     std::pair{QPalette::WindowText, QPalette::Window},
                                     std::pair{QPalette::HighlightedText, QPalette::Highlight}}) {
      const double ratio = contrast(palette.color(text), palette.color(back));
      QVERIFY2(ratio >= 4.5, qPrintable(QStringLiteral("%1: %2 on %3 is %4:1")
                                            .arg(look.menuText, palette.color(text).name(),
                                                 palette.color(back).name())
                                            .arg(ratio, 0, 'f', 1)));
    }
  }
  // Brings the application back to the look the frame still has marked, so both agree before the
  // pages are checked.
  QVERIFY(vq::kit::ApplyLook(32832));
  CheckLooksOnThePages(shell, contrast);
  // They are reachable from the tool bar's context menu, which also holds Customize.
  QStringList reachable;
  // A std::function is used because the lambda calls itself for submenus, which it could not do
  // through an `auto` variable still being initialised.
  const std::function<void(QMenu*)> walk = [&](QMenu* menu) {
    for (QAction* action : menu->actions()) {
      // An entry that opens a submenu is followed and not counted itself, so `reachable` holds
      // just the commands at the ends.
      if (action->menu() != nullptr) walk(action->menu());
      else if (!action->isSeparator()) reachable << QString::number(action->data().toInt());
    }
  };
  walk(frame.LookMenu());
  // Counts every command in the menu, so adding a look or any other entry changes this number.
  QCOMPARE(reachable.size(), 11);
  QVERIFY(reachable.contains("32770"));
}

void TestMainFrame::storedLookIsAppliedAtStart() {
  // 32834 is deliberately not the look used without a setting, 32831, so the checks cannot pass by
  // the fallback.
  ShellFixture shell(ShellFixture::kSettingsSection + "ApplicationLook=32834\n");
  QCOMPARE(shell.Frame().LookNumber(), 32834);
  QVERIFY(shell.Frame().Action(32834)->isChecked());
  QCOMPARE(vq::kit::AppliedLook(), 32834);
  QCOMPARE(QApplication::palette().color(QPalette::Window), vq::kit::FindLook(32834)->window);
}

// Tabbing to a button frames it two pixels wide in the look's highlight colour (darkened).
void TestMainFrame::keyboardFocusIsFramedPlainly() {
  ShellFixture shell;
  CMainFrame& frame = shell.Frame();
  // Keyboard focus needs an active window; without the wait, hasFocus() below could be false for a
  // button that was given focus.
  frame.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&frame));
  QPushButton* browse = shell.Sheet().SourcePage()->BrowseButton();
  const QImage unfocused = browse->grab().toImage();
  // The focus is first put on the button, then sent on with Tab and brought back with Shift+Tab,
  // so that it arrives by real key presses. The second key goes to whichever widget has the focus
  // by then.
  browse->setFocus(Qt::TabFocusReason);
  QTest::keyClick(browse, Qt::Key_Tab);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
  QVERIFY(browse->hasFocus());
  const QImage focused = browse->grab().toImage();
  // The pixels are compared with this exact colour, so it must be derived the same way as the one
  // the frame is painted in.
  const QRgb frameColour = QApplication::palette().color(QPalette::Highlight).darker(130).rgb();
  const auto count = [&](const QImage& image) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) == frameColour ? 1 : 0;
    return n;
  };
  // Two pixels all round, give or take the corners.
  QVERIFY2(count(focused) - count(unfocused) >= 2 * (browse->width() + browse->height()),
           qPrintable(QString::number(count(focused) - count(unfocused))));
}

void TestMainFrame::helpOpensTheManualOrSaysItIsMissing() {
  ShellFixture shell;
  CMainFrame& frame = shell.Frame();
  // Points the frame at the fixture's own folder, which holds no manual yet, so the result does
  // not depend on what is installed.
  frame.SetAppDirectory(shell.Folder());
  frame.Action(CMainFrame::ID_HELP_MANUAL)->trigger();
  ShellFixture::Settle();
  QCOMPARE(shell.Dialogs().Texts(DialogRequest::Message),
           QStringList{"Help file not found please reinstall the software."});
  QCOMPARE(shell.Dialogs().Requests().last().caption, QString("Velmora Quendra Full Version"));
  QVERIFY(shell.Dialogs().Texts(DialogRequest::OpenWithDesktop).isEmpty());

  QFile manual(shell.Folder() + "/VelmoraQuendra.html");
  // An empty file will do, since the command is tested for finding the manual and passing its path
  // on.
  QVERIFY(manual.open(QIODevice::WriteOnly));
  manual.close();
  frame.Action(CMainFrame::ID_HELP_MANUAL)->trigger();
  ShellFixture::Settle();
  frame.Action(CMainFrame::ID_HOME_PAGE)->trigger();
  ShellFixture::Settle();
  QCOMPARE(shell.Dialogs().Texts(DialogRequest::OpenWithDesktop),
           (QStringList{shell.Folder() + "/VelmoraQuendra.html", frame.ProductInfo().homePage}));
  // The requests are not cleared between the steps. The one message is still that of the missing
  // manual, so opening both targets added none.
  QCOMPARE(shell.Dialogs().Texts(DialogRequest::Message).size(), 1);

  // No program took the manual or the home page: the user is told which.
  shell.Dialogs().SetOpenWithDesktopResult(false);
  frame.Action(CMainFrame::ID_HELP_MANUAL)->trigger();
  ShellFixture::Settle();
  frame.Action(CMainFrame::ID_HOME_PAGE)->trigger();
  ShellFixture::Settle();
  const QStringList messages = shell.Dialogs().Texts(DialogRequest::Message);
  // One message from the start and one for each of the two failed attempts, in the order they were
  // triggered.
  QCOMPARE(messages.size(), 3);
  QVERIFY(messages.at(1).startsWith("No program could be started to open \"" + shell.Folder() +
                                    "/VelmoraQuendra.html\""));
  QVERIFY(messages.at(2).contains(u'"' + frame.ProductInfo().homePage + u'"'));
}

void TestMainFrame::aboutShowsTheProductAndItsLinks() {
  ShellFixture shell;
  CMainFrame& frame = shell.Frame();
  frame.Action(32832)->trigger();  // whatever the look
  QStringList seen;
  // Queued before the command, because it runs while the dialog is open. It writes into `seen`,
  // which therefore has to outlive the dialog.
  shell.Dialogs().QueueModal([&seen](QDialog& dialog) {
    // The cast is unchecked and relies on About being the next modal dialog to open.
    auto& about = static_cast<CDlgAbout&>(dialog);
    seen << about.windowTitle() << about.ProductText()->text() << about.VersionText()->text()
         << about.NoticeText()->text();
    for (QLabel* text : {about.ProductText(), about.VersionText(), about.NoticeText()}) {
      // A text that is not bold adds an entry of its own, so the comparison with the four expected
      // texts fails and names it.
      if (!text->font().bold()) seen << "not bold: " + text->text();
    }
    // Each click is settled before the next, which keeps the recorded requests in the order home
    // page, support, sales.
    QTest::mouseClick(about.HomePageLink(), Qt::LeftButton);
    ShellFixture::Settle();
    QTest::mouseClick(about.SupportLink(), Qt::LeftButton);
    ShellFixture::Settle();
    QTest::mouseClick(about.SalesLink(), Qt::LeftButton);
    ShellFixture::Settle();
    return int(QDialog::Accepted);
  });
  frame.Action(CMainFrame::ID_APP_ABOUT)->trigger();
  ShellFixture::Settle();
  const CProductInfo& info = frame.ProductInfo();
  QCOMPARE(seen, (QStringList{"About Velmora Quendra Full Version", "Velmora Quendra Full Version",
                              "Version: 20.1", info.makerNotice}));
  QCOMPARE(shell.Dialogs().Texts(DialogRequest::OpenWithDesktop),
           (QStringList{info.homePage, "mailto:" + info.supportAddress, "mailto:" + info.salesAddress}));
  QCOMPARE(shell.Dialogs().Texts(DialogRequest::Message), QStringList());

  // No program takes a link: a message names it.
  shell.Dialogs().SetOpenWithDesktopResult(false);
  shell.Dialogs().QueueModal([](QDialog& dialog) {
    QTest::mouseClick(static_cast<CDlgAbout&>(dialog).SupportLink(), Qt::LeftButton);
    ShellFixture::Settle();
    return int(QDialog::Accepted);
  });
  frame.Action(CMainFrame::ID_APP_ABOUT)->trigger();
  ShellFixture::Settle();
  // No message had been recorded up to the step before, so the list must hold this one alone,
  // naming the link with its "mailto:" prefix.
  QCOMPARE(shell.Dialogs().Texts(DialogRequest::Message),
           QStringList{QString(kMsgNoDesktopHandler).arg("mailto:" + info.supportAddress)});
}

void TestMainFrame::customizeHidesAndResetsButtons() {
  ShellFixture shell;
  CMainFrame& frame = shell.Frame();
  // The dialog ends with Rejected and the buttons are still gone afterwards: a change takes effect
  // when a box is switched, not when the dialog is accepted.
  shell.Dialogs().QueueModal([](QDialog& dialog) {
    auto& customize = static_cast<CDlgToolbarCustomize&>(dialog);
    customize.Box(CMainFrame::ID_HOME_PAGE)->setChecked(false);
    customize.Box(CMainFrame::ID_APP_EXIT)->setChecked(false);
    return int(QDialog::Rejected);
  });
  frame.Action(CMainFrame::ID_VIEW_CUSTOMIZE)->trigger();
  ShellFixture::Settle();
  // With Home Page and Exit hidden, the separator between them goes too, so the bar does not end
  // in a loose line.
  QCOMPARE(Items(frame.ToolBar()->actions()),
           (QStringList{"&Add New NSF=32850", "&Back=32857", "&Next=32858", "&Stop=32853", "-",
                        "&Help=32855", "&About Quendra...=57664"}));
  shell.Dialogs().QueueModal([](QDialog& dialog) {
    auto& customize = static_cast<CDlgToolbarCustomize&>(dialog);
    QTest::mouseClick(customize.findChild<QPushButton*>("reset"), Qt::LeftButton);
    ShellFixture::Settle();
    return int(QDialog::Rejected);
  });
  frame.Action(CMainFrame::ID_VIEW_CUSTOMIZE)->trigger();
  ShellFixture::Settle();
  // Eight commands and two separators, as in the full list the first test spells out.
  QCOMPARE(frame.ToolBar()->actions().size(), 10);
}

void TestMainFrame::panesFollowTheStatusBarAndDoNotMove() {
  ShellFixture shell;
  CMainFrame& frame = shell.Frame();
  CVSLeftView* left = frame.LeftView();
  // The heights with the status bar shown are kept, to compare with those after it is hidden and
  // shown again.
  const int bannerHeight = left->Banner()->height();
  const int wizardHeight = shell.Sheet().height();
  QCOMPARE(bannerHeight, wizardHeight);
  QCOMPARE(left->Banner()->size(), left->size());
  QCOMPARE(shell.Sheet().size(), frame.MainView()->size());

  frame.Action(CMainFrame::ID_VIEW_STATUS_BAR)->trigger();
  ShellFixture::Settle();
  QVERIFY(frame.statusBar()->isHidden());
  QVERIFY(!frame.Action(CMainFrame::ID_VIEW_STATUS_BAR)->isChecked());
  // The space of the hidden status bar must go to the panes, and the next check makes sure that
  // the sheet gets as much of it as the banner.
  QVERIFY(left->Banner()->height() > bannerHeight);
  QCOMPARE(shell.Sheet().height(), left->Banner()->height());
  frame.Action(CMainFrame::ID_VIEW_STATUS_BAR)->trigger();
  ShellFixture::Settle();
  // Equal to the first height, not just smaller again: hiding and showing must not leave a few
  // pixels behind each time.
  QCOMPARE(shell.Sheet().height(), wizardHeight);

  // The bar between the panes ignores a drag.
  const QList<int> sizes = frame.Splitter()->sizes();
  QSplitterHandle* handle = frame.Splitter()->handle(1);
  // A full drag of 119 pixels to the right, from press to release; the sizes afterwards must be
  // the same as before.
  QTest::mousePress(handle, Qt::LeftButton, {}, QPoint(1, 100));
  QTest::mouseMove(handle, QPoint(120, 100));
  QTest::mouseRelease(handle, Qt::LeftButton, {}, QPoint(120, 100));
  QCOMPARE(frame.Splitter()->sizes(), sizes);
  // The plain arrow matters too, since a resize cursor would promise a drag the bar does not
  // allow.
  QCOMPARE(handle->cursor().shape(), Qt::ArrowCursor);
}

void TestMainFrame::startUpRunsTheHiddenDialogWhichReturnsAtOnce() {
  ShellFixture shell;
  // The list is read without clearing it first, so it shows that the start itself opened this one
  // modal dialog and no other.
  QCOMPARE(shell.Dialogs().Texts(DialogRequest::Modal), QStringList{"CDlgTemp"});
  QCOMPARE(shell.Frame().StartupMessagesHandled(), 1);
  CDlgTemp temp;
  QCOMPARE(temp.exec(), int(QDialog::Rejected));  // Qt's own run: no event loop left waiting
  // Showing it directly must not bring it up either, as no user is meant to see it.
  temp.show();
  QVERIFY(!temp.isVisible());
}

// Taller than designed, the grid takes the height and the rows under it keep to the bottom.
void TestMainFrame::theStatusGridGrowsWithTheWindow() {
  ShellFixture shell;
  CMainFrame& frame = shell.Frame();
  shell.GoToPage(2);
  CDlgStatusPage& page = *shell.Sheet().StatusPage();
  QList<int> grid;
  QList<int> gapBelowButton;
  // Both rounds keep the same width, so any difference measured comes from the 200 extra pixels of
  // height.
  for (int height : {CMainFrame::kHeight, CMainFrame::kHeight + 200}) {
    frame.resize(CMainFrame::kWidth, height);
    ShellFixture::Settle();
    grid << page.Grid()->height();
    // Measured up from the bottom edge of the page, so the value stays the same when the button
    // moves down with that edge.
    gapBelowButton << page.height() - page.ExportButton()->geometry().bottom();
  }
  // All 200 pixels must reach the grid; if a row or a margin took 20 of them, this would read 180.
  QCOMPARE(grid.last() - grid.first(), 200);
  QCOMPARE(gapBelowButton.last(), gapBelowButton.first());
}

// Wider than its picture, the step strip carries the picture's right edge on to its own.
void TestMainFrame::theStepStripSpansAWideWindow() {
  ShellFixture shell;
  CMainFrame& frame = shell.Frame();
  frame.resize(1600, CMainFrame::kHeight);
  ShellFixture::Settle();
  CDlgImage& strip = *shell.Sheet().Banner(0);
  // Makes sure there is a stretch of more than 100 pixels beyond the picture, without which the
  // colours compared below would come from the picture itself.
  QVERIFY(strip.width() > strip.sizeHint().width() + 100);
  const QImage shown = strip.grab().toImage();
  const int y = shown.height() / 2;
  // The size hint is the width of the picture, so this is its last column, taken at half height.
  // Widget widths serve as image columns here, which holds at scale 1, where grab() gives one
  // pixel for each logical one.
  const QColor pictureEdge = shown.pixelColor(strip.sizeHint().width() - 1, y);
  QCOMPARE(shown.pixelColor(shown.width() - 2, y), pictureEdge);
  // If both places were blank white they would match as well, so the edge must have a colour of
  // its own.
  QVERIFY(pictureEdge != QColor(Qt::white));
}

QTEST_MAIN(TestMainFrame)
#include "tst_mainframe.moc"

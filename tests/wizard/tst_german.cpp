// The window in German at 800x560: each page and dialog shows the German texts, and no label
// or button text is cut (each gets at least the room its text asks for).
#include "manager/app/panes.h"
#include "manager/notes/messages.h"
#include "manager/notes/translation.h"
#include "manager/wizard/daterangedialog.h"
#include "manager/wizard/format_thousands.h"
#include "manager/wizard/operationpage.h"
#include "manager/wizard/sourcepage.h"
#include "platform/kit/report_grid.h"
#include "tests/wizard/shell_fixture.h"
#include "tests/wizard/window_split_support.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <algorithm>

namespace {

// Takes the mnemonic marks out before a text is measured, since a button draws "&Datei" as "Datei"
// and the mark would add width that is never painted.
QString Plain(QString text) { return text.remove(u'&'); }

// The texts of `root` that are shown cut: a label or button narrower (or, wrapped, lower)
// than its text needs, or one its parents clip (a scrolled or too narrow group).
QStringList CutTexts(const QWidget& root, const QString& where) {
  QStringList cut;
  // Two things must hold for a text to pass: the widget is as large as the need, and its visible
  // part is too. A button 100 wide that needs 90 but has just 60 columns showing inside its group
  // fits by its own size, yet 60 is less than min(90, 100) = 90, so it is listed.
  const auto check = [&](const QWidget& w, const QString& text, QSize need) {
    // The visible region is empty while a widget is not on screen, so the root has to be shown and
    // laid out before CutTexts runs; otherwise its texts would be reported as cut.
    const QRect shown = w.visibleRegion().boundingRect();
    if (need.width() <= w.width() && need.height() <= w.height() &&
        shown.width() >= std::min(need.width(), w.width()) &&
        shown.height() >= std::min(need.height(), w.height())) {
      return;
    }
    cut << QStringLiteral("%1: \"%2\" %3x%4 (shown %5x%6) needs %7x%8")
               .arg(where, text)
               .arg(w.width())
               .arg(w.height())
               .arg(shown.width())
               .arg(shown.height())
               .arg(need.width())
               .arg(need.height());
  };
  // The search goes down through nested groups. isVisibleTo then drops labels that are hidden
  // themselves or sit in a hidden parent below the root, because their geometry says nothing about
  // what the user sees.
  for (const QLabel* label : root.findChildren<QLabel*>()) {
    if (!label->isVisibleTo(&root) || label->text().isEmpty()) continue;
    // A wrapped label adapts to whatever width it has, so its own width is passed as the need and
    // the height decides: a text that needs 45 pixels at width 200 fails in a label 30 high.
    if (label->wordWrap()) {
      check(*label, label->text(), {label->width(), label->heightForWidth(label->width())});
    } else {
      // On one line the width decides. The height of 1 asks for no more than one visible row of
      // pixels.
      check(*label, label->text(), {label->sizeHint().width(), 1});
    }
  }
  for (const QAbstractButton* button : root.findChildren<QAbstractButton*>()) {
    if (!button->isVisibleTo(&root) || button->text().isEmpty()) continue;
    const auto* tool = qobject_cast<const QToolButton*>(button);
    // Such a button keeps a text for its action but paints the icon alone, so there is nothing
    // that could be cut.
    if (tool && tool->toolButtonStyle() == Qt::ToolButtonIconOnly) continue;
    const int hinted = button->sizeHint().width();
    // Check boxes and radio buttons are held to their full size hint, which includes the
    // indicator. Other buttons are held to it when they are at least that wide, which leaves the
    // clipping by parents to be tested; narrower ones go on to the tighter measure below.
    if (qobject_cast<const QCheckBox*>(button) || qobject_cast<const QRadioButton*>(button) ||
        button->width() >= hinted) {
      check(*button, button->text(), {hinted, 1});
      continue;
    }
    // A push button of a fixed size: its text and a little frame must fit inside it.
    const int textWidth = button->fontMetrics().horizontalAdvance(Plain(button->text()));
    // The need adds up as text, icon with a gap of 4, and 6 for the frame: a text of 50 beside a
    // 16 pixel icon asks for 50 + 20 + 6 = 76.
    const int iconWidth = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
    check(*button, button->text(), {textWidth + iconWidth + 6, 1});
  }
  return cut;
}

}  // namespace

// QTest calls initTestCase before the other slots, so the translation is installed by the time any
// test builds its window. Each test has a ShellFixture of its own.
class TestGerman : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void thePagesShowGermanUncut();
  void theDialogsShowGermanUncut();
  void aRunShowsItsGridPaceEndAndReportInGerman();
  void theLanguageChosenIsRememberedForTheNextStart();
};

// VQ_BIN_DIR must name the directory that holds the translations folder. If the installation
// fails, QTest runs none of the other tests, which would otherwise compare English texts with
// German ones.
void TestGerman::initTestCase() {
  QVERIFY(InstallTranslation(*QCoreApplication::instance(), ChosenLanguage(QStringLiteral("de")),
                             qEnvironmentVariable("VQ_BIN_DIR") + QStringLiteral("/translations")));
}

// Known texts are compared first, so that a window left in English cannot pass for an uncut German
// one. The cuts of the pages are then gathered in one list, and a single failure names them all.
void TestGerman::thePagesShowGermanUncut() {
  ShellFixture shell;
  CMainFrame& frame = shell.Frame();
  frame.resize(800, 560);
  QVERIFY(QTest::qWaitForWindowExposed(&frame));
  ShellFixture::Settle();
  QCOMPARE(shell.Sheet().NextButton()->text(), QStringLiteral("Weiter>"));
  QCOMPARE(frame.menuBar()->actions().value(0)->text(), QStringLiteral("&Datei"));
  QCOMPARE(shell.Sheet().SourcePage()->BrowseButton()->text(), QStringLiteral("Wählen..."));
  QCOMPARE(CDlgBaner::Tagline(), QStringLiteral("NSF-Dateien einfach teilen"));
  // A range's days and the numbers as German writes them.
  QCOMPARE(CDlgDateRange::FormatDay(COleDateTime(2022, 2, 1, 0, 0, 0)),
           QStringLiteral("01.02.2022"));
  // Eight digits need two separators, so this covers the repeated grouping as well as the dot.
  QCOMPARE(FormatThousands(50585600), QStringLiteral("50.585.600"));
  QStringList cut;
  for (int page = 0; page < 3; ++page) {
    shell.GoToPage(page);
    // The page just switched to must finish its layout first, because CutTexts reads real widths.
    ShellFixture::Settle();
    cut << CutTexts(frame, QStringLiteral("page %1").arg(page));
  }
  QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'\n')));
}

void TestGerman::theDialogsShowGermanUncut() {
  ShellFixture shell;
  CMainFrame& frame = shell.Frame();
  frame.resize(800, 560);
  QVERIFY(QTest::qWaitForWindowExposed(&frame));
  QStringList cut;
  QStringList titles;
  QStringList formats;
  // Runs in place of the user for each dialog: it shows and measures the dialog, then answers as
  // if it had been cancelled.
  const auto inspect = [&](QDialog& dialog) {
    dialog.show();
    ShellFixture::Settle();
    titles << dialog.windowTitle();
    cut << CutTexts(dialog, dialog.objectName());
    // Dates in the German order, with the whole year.
    for (const QDateEdit* picker : dialog.findChildren<QDateEdit*>())
      formats << picker->displayFormat();
    return int(QDialog::Rejected);
  };
  shell.OpenEachDialog(inspect);
  // Without this count, a run that opened no dialog would leave `cut` empty and pass.
  QCOMPARE(titles.size(), 5);
  QVERIFY2(titles.contains(QStringLiteral("Datumsbereich")), qPrintable(titles.join(", ")));
  QVERIFY2(titles.contains(QStringLiteral("Anpassen")), qPrintable(titles.join(", ")));
  QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'\n')));
  // Exactly two date fields are expected over all five dialogs; a further one has to be added
  // here.
  QCOMPARE(formats, (QStringList{"dd.MM.yyyy", "dd.MM.yyyy"}));
}

// A run in German at 800x560: the grid's titles and statuses, the pace line and the end
// message are German and nothing on the page is cut; the exported report is German too.
void TestGerman::aRunShowsItsGridPaceEndAndReportInGerman() {
  QTemporaryDir dir;
  const QString mail = dir.filePath("mail.nsf");
  QVERIFY(GenerateMailFile(mail, 300));
  CMemoryFolderTree tree;
  ShellFixture shell;
  // Declared after the shell and so destroyed before it, also when a failed check returns early.
  // The folder tree and the temporary directory were declared earlier and outlive both.
  RunEndGuard guard(shell);
  CMainFrame& frame = shell.Frame();
  frame.resize(800, 560);
  QVERIFY(QTest::qWaitForWindowExposed(&frame));
  CDlgStatusPage& page = *shell.Sheet().StatusPage();
  QVERIFY(StartSplitInSheet(shell, tree, mail, dir.filePath("out"), SPLIT_FOLDERS_MULTIPLE));
  // Both conditions are needed: the split has stopped and a text is on show, since last() below
  // must not be called on an empty list.
  QTRY_VERIFY_WITH_TIMEOUT(!shell.Sheet().IsSplitRunning() && !ShownTexts(shell).isEmpty(), 120000);
  ShellFixture::Settle();
  QVERIFY2(
      ShownTexts(shell).last().startsWith(QStringLiteral("Vorgang erfolgreich abgeschlossen.")),
      qPrintable(ShownTexts(shell).join(u'\n')));
  QVERIFY2(page.PaceText()->text().contains(QStringLiteral(" vergangen")),
           qPrintable(page.PaceText()->text()));

  const QStringList titles{"NSF-Name",  "Ordnername",     "Elemente", "Verarbeitet",
                           "Gefiltert", "Fehlgeschlagen", "Status"};
  const QHeaderView& header = *page.Grid()->header();
  QStringList cut;
  for (int column = 0; column < titles.size(); ++column) {
    const QString shown = page.Grid()->model()->headerData(column, Qt::Horizontal).toString();
    QCOMPARE(shown, titles.at(column));
    // The title of a hidden or zero-width column is still compared above, but it has no room that
    // could be measured.
    if (header.isSectionHidden(column) || header.sectionSize(column) == 0) continue;
    if (header.sectionSize(column) < header.fontMetrics().horizontalAdvance(shown))
      cut << QStringLiteral("%1: %2 wide").arg(shown).arg(header.sectionSize(column));
  }
  cut << CutTexts(frame, QStringLiteral("status page"));
  QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'\n')));

  const SplitRows rows = GridRowsOf(page.GridRows());
  QVERIFY(!rows.isEmpty());
  int completed = 0;
  // Status is the last of the seven titles, so the last cell of a row holds it.
  for (const QStringList& row : rows) {
    const QString status = row.last();
    QVERIFY2(status == QStringLiteral("Abgeschlossen") ||
                 status == QStringLiteral("Keine Datei erstellt: Der Ordner enthält kein Dokument"),
             qPrintable(status));
    completed += status == QStringLiteral("Abgeschlossen") ? 1 : 0;
  }
  // The loop alone would accept a run in which every folder was empty; at least one file must have
  // been completed.
  QVERIFY(completed > 0);

  const QString report = dir.filePath("report.html");
  // The answers have to be queued before the click, because the export asks for them while it
  // runs: first the path, then a question that is answered with no.
  shell.Dialogs().QueuePath(report);
  shell.Dialogs().QueueQuestion(false);
  QTest::mouseClick(page.ExportButton(), Qt::LeftButton);
  ShellFixture::Settle();
  QFile file(report);
  QVERIFY(file.open(QIODevice::ReadOnly));
  // The file is decoded as UTF-8, without which the umlauts and the German quotation marks
  // searched for below would not match.
  const QString html = QString::fromUtf8(file.readAll());
  for (const QString& text :
       {QStringLiteral("NSF-Datei geteilt am „"), QStringLiteral("Quell-NSF-Datei: „"),
        QStringLiteral("Zielordner: „"), QStringLiteral("Laufzeit: "),
        QStringLiteral("Erstellte Dateien"), QStringLiteral("<strong>Ordnername</strong>"),
        QStringLiteral("<strong>Titel</strong>"), QStringLiteral("Abgeschlossen"),
        QStringLiteral("Gewählte Ordner der NSF in mehrere NSF teilen")}) {
    QVERIFY2(html.contains(text), qPrintable(text));
  }
  // Finding the German status does not rule out an English one in another row, so its absence is
  // checked too.
  QVERIFY(!html.contains(QStringLiteral("Completed")));
  // Its date as German writes it: "So. 01.03.2020 13:05".
  const QRegularExpression date(
      QStringLiteral("NSF-Datei geteilt am „\\w+\\.? \\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d“"));
  QVERIFY2(html.contains(date), qPrintable(html.left(300)));
}

// The View menu marks the stored language and stores a new one, saying when it takes effect.
void TestGerman::theLanguageChosenIsRememberedForTheNextStart() {
  // The settings are handed over before the frame is built, so the mark tested below has to come
  // from the stored value.
  ShellFixture shell(ShellFixture::kSettingsSection + "Language=de\n");
  CMainFrame& frame = shell.Frame();
  auto* german = frame.findChild<QAction*>(QStringLiteral("language_de"));
  auto* english = frame.findChild<QAction*>(QStringLiteral("language_en"));
  QVERIFY(german && english);
  QVERIFY(german->isChecked());
  QVERIFY(!english->isChecked());
  // Starting the shell makes requests of its own, so they are cleared for the count below to begin
  // at zero.
  shell.Dialogs().ClearRequests();
  english->trigger();
  QCOMPARE(shell.Settings().GetString(kLanguageValue), QStringLiteral("en"));
  QVERIFY(english->isChecked());
  QCOMPARE(shell.Dialogs().Requests().size(), 1);
  QCOMPARE(shell.Dialogs().Requests().last().kind, vq::kit::DialogRequest::Information);
  QCOMPARE(shell.Dialogs().Requests().last().text, QString(kMsgLanguageNextStart));
  // The same choice again changes nothing and asks nothing.
  english->trigger();
  QCOMPARE(shell.Dialogs().Requests().size(), 1);
}

QTEST_MAIN(TestGerman)
#include "tst_german.moc"

// The window on a 1280x800 screen at scale 2 (640x400 logical pixels): the banner gives way to
// the wizard, the folder tree takes a third of the screen's width or more, and every dialog,
// the file dialogs and the Preview dialog among them, fits the screen's available area.
#include "manager/app/panes.h"
#include "manager/wizard/folderfilldialog.h"
#include "manager/wizard/operationpage.h"
#include "manager/wizard/planpreviewdialog.h"
#include "manager/wizard/sourcefoldertree.h"
#include "manager/wizard/sourcepage.h"
#include "platform/kit/qtdialogs.h"
#include "platform/kit/screen_fit.h"
#include "tests/wizard/window_split_support.h"

#include <QApplication>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

using vq::kit::DialogRequest;

namespace {

QRect Area() { return QGuiApplication::primaryScreen()->availableGeometry(); }

QString Described(const QString& what, const QRect& r) {
  return QStringLiteral("%1 at %2,%3 %4x%5 on %6x%7")
      .arg(what)
      .arg(r.x())
      .arg(r.y())
      .arg(r.width())
      .arg(r.height())
      .arg(Area().width())
      .arg(Area().height());
}

}  // namespace

class TestSmallScreen : public QObject {
  Q_OBJECT

 private slots:
  void theTreeTakesAThirdAndTheBannerGivesWay();
  void everyDialogFitsTheScreen();
  void thePreviewFitsTheScreen();
};

void TestSmallScreen::theTreeTakesAThirdAndTheBannerGivesWay() {
  QCOMPARE(qgetenv("QT_SCALE_FACTOR"), QByteArray("2"));
  QCOMPARE(Area().width(), 640);
  ShellFixture shell;
  QVERIFY(QTest::qWaitForWindowExposed(&shell.Frame()));
  shell.GoToPage(1);
  QVERIFY(!shell.Frame().LeftView()->isVisible());
  const CSourceFolderTree& tree = *shell.Sheet().OperationPage()->FolderTree();
  QVERIFY2(tree.width() * 3 >= Area().width(), qPrintable(Described("tree", tree.geometry())));
  // The options keep their height (they scroll) rather than being drawn over each other.
  for (int mode = 0; mode < 5; ++mode) {
    const QRadioButton& button = *shell.Sheet().OperationPage()->ModeButton(mode);
    QVERIFY2(button.height() >= button.sizeHint().height(), qPrintable(button.text()));
  }

  // Wide again: the banner comes back at its own width.
  shell.Frame().resize(800, 378);
  ShellFixture::Settle();
  QVERIFY(shell.Frame().LeftView()->isVisible());
  QCOMPARE(shell.Frame().LeftView()->width(), CMainFrame::kLeftPaneWidth);
}

// The program's own dialogs as the seam runs them, the file dialogs as the program makes them,
// and the stop question: each inside the available area with its frame.
void TestSmallScreen::everyDialogFitsTheScreen() {
  ShellFixture shell;
  CMainFrame& frame = shell.Frame();
  QVERIFY(QTest::qWaitForWindowExposed(&frame));
  QStringList outside;
  QStringList seen;
  const auto inspect = [&](QDialog& dialog) {
    seen << dialog.objectName();
    if (!Area().contains(dialog.frameGeometry()))
      outside << Described(dialog.objectName(), dialog.frameGeometry());
    return int(QDialog::Rejected);
  };
  shell.OpenEachDialog(inspect);
  {
    // The fill's wait dialog closes itself at once without a fill: fitted as the seam fits it.
    CDlgFolderFill fill(shell.Dialogs(), &frame);
    vq::kit::FitToAvailableArea(fill);
    seen << fill.objectName();
    if (fill.width() > Area().width() || fill.height() > Area().height())
      outside << Described(fill.objectName(), fill.geometry());
  }
  QCOMPARE(seen, (QStringList{"dateRangeDialog", "yearRangeDialog", "nsfFileSearch", "CDlgAbout",
                              "CDlgToolbarCustomize", "folderFillDialog"}));

  using Kind = vq::kit::CQtDialogs::FileDialogKind;
  for (Kind kind : {Kind::FILE_DIALOG_OPEN, Kind::FILE_DIALOG_SAVE, Kind::FILE_DIALOG_FOLDER}) {
    auto dialog = vq::kit::CQtDialogs::MakeFileDialog(&frame, kind, QStringLiteral("Choose"),
                                                      shell.Folder(), QStringLiteral("*.nsf"));
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    if (!Area().contains(dialog->frameGeometry()))
      outside << Described(QStringLiteral("file dialog %1").arg(int(kind)),
                           dialog->frameGeometry());
    dialog->hide();
  }
  auto question = vq::kit::CQtDialogs::MakeQuestionBox(&frame, CVSMainSheet::kStopQuestion);
  question->show();
  QVERIFY(QTest::qWaitForWindowExposed(question.get()));
  if (!Area().contains(question->frameGeometry()))
    outside << Described(QStringLiteral("question"), question->frameGeometry());
  QVERIFY2(outside.isEmpty(), qPrintable(outside.join("; ")));
}

// A split into more files than the screen has lines: the preview dialog fits the screen (its
// table scrolls), the table has the focus, Escape and Enter close it; Next's box of the plan's
// warnings fits as well.
void TestSmallScreen::thePreviewFitsTheScreen() {
  QTemporaryDir dir;
  const QString mail = dir.filePath("mail.nsf");
  QVERIFY(GenerateMailFile(mail, 30));
  ShellFixture shell;
  CVSMainSheet& sheet = shell.Sheet();
  shell.Dialogs().QueuePath(mail);
  sheet.SourcePage()->OnBrowse();
  QVERIFY(QTest::qWaitFor(
      [&] { return sheet.SourcePage()->IsSizeShown() && sheet.NextButton()->isEnabled(); }));
  sheet.OnNext();
  QVERIFY(shell.WaitForPage(1));
  CDlgOperationPage& operation = *sheet.OperationPage();
  operation.TargetEdit()->setText(dir.path());
  operation.ModeButton(SPLIT_FOLDERS_MULTIPLE)->click();
  for (const int key : {int(Qt::Key_Escape), int(Qt::Key_Return)}) {
    shell.Dialogs().ClearRequests();
    QString failure;
    shell.Dialogs().QueueModal([&](QDialog& dialog) {
      auto* preview = qobject_cast<PlanPreviewDialog*>(&dialog);
      if (preview == nullptr) return int(QDialog::Rejected);
      dialog.activateWindow();
      if (!QTest::qWaitForWindowActive(&dialog)) failure = "not active";
      QTableView& table = *preview->Table();
      if (!Area().contains(dialog.frameGeometry()))
        failure = Described("preview", dialog.frameGeometry());
      else if (table.model()->rowCount() * table.rowHeight(0) <= table.viewport()->height())
        failure = QStringLiteral("the table shows every row: %1").arg(table.model()->rowCount());
      else if (QApplication::focusWidget() != &table)
        failure = QStringLiteral("the focus is not on the table");
      // Tab goes on from the table to the folders, the warnings and OK (Escape is pressed there).
      if (key == Qt::Key_Escape && failure.isEmpty()) {
        for (QWidget* next : {static_cast<QWidget*>(preview->FoldersBox()),
                              static_cast<QWidget*>(preview->WarningsBox()),
                              static_cast<QWidget*>(preview->OkButton())}) {
          QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
          if (QApplication::focusWidget() != next)
            failure =
                QStringLiteral("Tab did not reach ") + next->objectName() + next->accessibleName();
        }
      }
      QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
      if (dialog.isVisible()) failure = QStringLiteral("still open after key %1").arg(key);
      return dialog.result();
    });
    operation.OnPreview();
    QCOMPARE(shell.Dialogs().Texts(DialogRequest::Modal), QStringList{"planPreviewDialog"});
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
  }

  // Next on other choices than the preview's: the warnings come in one box, which fits.
  operation.ModeButton(SPLIT_FOLDERS_SINGLE)->click();
  shell.Dialogs().ClearRequests();
  QCOMPARE(operation.OnCommitPage(), 0);
  const QStringList shown = shell.Dialogs().Texts(DialogRequest::Information);
  QVERIFY2(shown.size() <= 1, qPrintable(shown.join('|')));
  operation.ModeButton(SPLIT_FOLDERS_MULTIPLE)->click();
  shell.Dialogs().ClearRequests();
  QCOMPARE(operation.OnCommitPage(), 0);
  const QStringList warned = shell.Dialogs().Texts(DialogRequest::Information);
  QCOMPARE(warned.size(), 1);
  QVERIFY2(warned.first().startsWith("Warning: the files would take about "),
           qPrintable(warned.first()));
  QMessageBox box(QMessageBox::Information, QStringLiteral("Warnings"), warned.first(),
                  QMessageBox::Ok, &shell.Frame());
  box.show();
  QVERIFY(QTest::qWaitForWindowExposed(&box));
  QVERIFY2(Area().contains(box.frameGeometry()),
           qPrintable(Described("warnings", box.frameGeometry())));
}

QTEST_MAIN(TestSmallScreen)
#include "tst_small_screen.moc"

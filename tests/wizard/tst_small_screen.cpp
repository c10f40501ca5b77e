// The window on a 1280x800 screen at scale 2 (640x400 logical pixels): the banner gives way to
// the wizard, the folder tree takes a third of the screen's width or more, and every dialog,
// the file dialogs and the Preview's message among them, fits the screen's available area.
#include "manager/app/panes.h"
#include "manager/wizard/folderfilldialog.h"
#include "manager/wizard/operationpage.h"
#include "manager/wizard/sourcefoldertree.h"
#include "manager/wizard/sourcepage.h"
#include "platform/kit/qtdialogs.h"
#include "platform/kit/screen_fit.h"
#include "tests/wizard/window_split_support.h"

#include <QFileDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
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
  void thePreviewListsWhatFits();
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

// A split into more files than a message box on this screen can list: the Preview lists what
// fits and counts the rest, and the box it would show stays inside the screen.
void TestSmallScreen::thePreviewListsWhatFits() {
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
  shell.Dialogs().ClearRequests();
  operation.OnPreview();
  const QStringList shown = shell.Dialogs().Texts(DialogRequest::Information);
  QCOMPARE(shown.size(), 1);
  const QStringList lines = shown.first().split(u'\n');
  // The files are cut to what fits, with a line for the rest; the plan's warnings follow.
  const QRegularExpression more("^\\.\\.\\. and \\d+ more\\.$");
  QVERIFY2(std::any_of(lines.begin(), lines.end(),
                       [&](const QString& line) { return more.match(line).hasMatch(); }),
           qPrintable(shown.first()));

  QMessageBox box(QMessageBox::Information, QStringLiteral("Preview"), shown.first(),
                  QMessageBox::Ok, &shell.Frame());
  box.show();
  QVERIFY(QTest::qWaitForWindowExposed(&box));
  QVERIFY2(Area().contains(box.frameGeometry()),
           qPrintable(Described("preview", box.frameGeometry())));
}

QTEST_MAIN(TestSmallScreen)
#include "tst_small_screen.moc"

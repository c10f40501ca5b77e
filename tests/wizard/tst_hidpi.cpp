// The window on a screen smaller than its designed size in logical pixels: run with
// QT_SCALE_FACTOR=2 on a 1920x1080 virtual screen (960x540 logical), where the frame must fit
// the screen's available area with its title bar, be resizable, and lay its pages out anew;
// and where the frame goes on other screens.
#include "manager/app/panes.h"
#include "manager/app/window_placement.h"
#include "manager/wizard/operationpage.h"
#include "manager/wizard/sourcepage.h"
#include "manager/wizard/statuspage.h"
#include "platform/kit/report_grid.h"
#include "tests/wizard/shell_fixture.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTest>

namespace {

// The visible children of `page` that reach outside it, by object name and class.
QStringList OutsideOf(QWidget& page) {
  QStringList outside;
  for (QWidget* child : page.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (child->isVisibleTo(&page) && !page.rect().contains(child->geometry()))
      outside << QString::fromLatin1(child->metaObject()->className()) + u' ' + child->objectName();
  }
  return outside;
}

}  // namespace

class TestHiDpi : public QObject {
  Q_OBJECT

 private slots:
  void fitsTheScreenWithItsTitleBar();
  void resizedThePagesFollow();
  void placementOnScreens_data();
  void placementOnScreens();
};

void TestHiDpi::fitsTheScreenWithItsTitleBar() {
  QCOMPARE(qgetenv("QT_SCALE_FACTOR"), QByteArray("2"));
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  QVERIFY2(area.height() < 560 + 20, "the test needs a screen lower than the window");
  ShellFixture shell;
  CMainFrame& frame = shell.Frame();
  QVERIFY(QTest::qWaitForWindowExposed(&frame));
  ShellFixture::Settle();
  QVERIFY2(area.contains(frame.frameGeometry()),
           qPrintable(QStringLiteral("frame %1,%2 %3x%4 on %5x%6")
                          .arg(frame.frameGeometry().x())
                          .arg(frame.frameGeometry().y())
                          .arg(frame.frameGeometry().width())
                          .arg(frame.frameGeometry().height())
                          .arg(area.width())
                          .arg(area.height())));
  QVERIFY(frame.geometry().top() > frame.frameGeometry().top());  // a title bar was counted
  QVERIFY(frame.minimumSize() != frame.maximumSize());
  QVERIFY(frame.statusBar()->isVisible());
  QVERIFY(frame.rect().contains(frame.statusBar()->geometry()));
}

void TestHiDpi::resizedThePagesFollow() {
  ShellFixture shell;
  CMainFrame& frame = shell.Frame();
  QVERIFY(QTest::qWaitForWindowExposed(&frame));
  CVSMainSheet& sheet = shell.Sheet();
  const QSize smallest = frame.minimumSize();
  for (const QSize& size : {smallest, QSize(smallest.width() + 60, smallest.height() + 20)}) {
    frame.resize(size);
    ShellFixture::Settle();
    QCOMPARE(frame.size(), size);
    QCOMPARE(sheet.size(), frame.MainView()->size());
    for (int page = 0; page < CVSMainSheet::kPageCount; ++page) {
      shell.GoToPage(page);
      QWidget* shown = page == 0   ? static_cast<QWidget*>(sheet.SourcePage())
                       : page == 1 ? static_cast<QWidget*>(sheet.OperationPage())
                                   : static_cast<QWidget*>(sheet.StatusPage());
      QCOMPARE(shown->width(), sheet.width());
      QVERIFY2(OutsideOf(*shown).isEmpty(), qPrintable(OutsideOf(*shown).join(", ")));
      for (QPushButton* button : {sheet.BackButton(), sheet.NextButton(), sheet.StopButton()})
        QVERIFY(sheet.rect().contains(button->geometry()));
    }
  }
}

void TestHiDpi::placementOnScreens_data() {
  QTest::addColumn<QRect>("available");  // logical pixels
  QTest::addColumn<QRect>("client");     // of an 800x560 frame with a 20-pixel title bar
  QTest::newRow("scale 1, full HD") << QRect(0, 0, 1920, 1040) << QRect(560, 249, 800, 560);
  QTest::newRow("scale 2, full HD") << QRect(0, 0, 960, 540) << QRect(80, 20, 800, 518);
  QTest::newRow("scale 2, 1280x800") << QRect(0, 0, 640, 400) << QRect(2, 20, 636, 378);
  QTest::newRow("second screen, panel on top")
      << QRect(1920, 30, 1280, 994) << QRect(2160, 256, 800, 560);
}

void TestHiDpi::placementOnScreens() {
  QFETCH(QRect, available);
  QFETCH(QRect, client);
  const QMargins frame(2, 20, 2, 2);
  const QRect placed = FittedClientGeometry(QSize(800, 560), frame, available);
  QCOMPARE(placed, client);
  QVERIFY(available.contains(placed.marginsAdded(frame)));
}

QTEST_MAIN(TestHiDpi)
#include "tst_hidpi.moc"

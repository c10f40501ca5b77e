// Every look colours the whole window at once, and enabled and disabled controls differ in each.
#include "manager/wizard/statuspage.h"
#include "platform/kit/looks.h"
#include "platform/kit/report_grid.h"
#include "tests/wizard/shell_fixture.h"

#include <QAction>
#include <QImage>
#include <QPushButton>
#include <QTest>

#include <algorithm>

class TestLooks : public QObject {
  Q_OBJECT

 private slots:
  void aLookColoursEverythingAtOnce();
  void enabledAndDisabledDifferInEveryLook();
};

namespace {

// How far a button's text stands out of its face: the face is the median grey, the text the
// grey a twentieth of the pixels pass on the side away from the face.
int InkContrast(const QImage& whole) {
  // Inside the frame: the styles draw their frames in the look's shadow colours either way.
  const QImage image = whole.copy(whole.rect().adjusted(5, 5, -5, -5));
  QList<int> greys;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) greys << qGray(image.pixel(x, y));
  }
  std::sort(greys.begin(), greys.end());
  const int face = greys.at(greys.size() / 2);
  const int ink =
      face > 127 ? greys.at(greys.size() / 20) : greys.at(greys.size() - 1 - greys.size() / 20);
  return std::abs(face - ink);
}

}  // namespace

// Each look in turn, from the dark one: the status page's grid and its two buttons take the
// look just chosen, not the one before.
void TestLooks::aLookColoursEverythingAtOnce() {
  ShellFixture shell;
  shell.GoToPage(2);
  CDlgStatusPage& page = *shell.Sheet().StatusPage();
  QList<int> order{32832};
  for (const vq::kit::LookInfo& info : vq::kit::Looks()) order << info.number << 32832;
  for (int number : order) {
    shell.Frame().Action(number)->trigger();
    ShellFixture::Settle();
    const vq::kit::LookInfo& look = *vq::kit::FindLook(number);
    QWidget* viewport = page.Grid()->viewport();
    const QImage grid = viewport->grab().toImage();
    QCOMPARE(grid.pixelColor(grid.width() - 3, grid.height() - 3), look.base);  // below the rows
    for (QPushButton* button : {page.ExportButton(), page.OpenTargetButton()})
      QCOMPARE(button->palette().color(QPalette::Active, QPalette::Button), look.window);
  }
}

// The text of an enabled button stands out of its face clearly more than a disabled one's.
void TestLooks::enabledAndDisabledDifferInEveryLook() {
  ShellFixture shell;
  shell.GoToPage(2);
  CDlgStatusPage& page = *shell.Sheet().StatusPage();
  QVERIFY(page.ExportButton()->isEnabled() && !page.OpenTargetButton()->isEnabled());
  QStringList alike;
  for (const vq::kit::LookInfo& look : vq::kit::Looks()) {
    shell.Frame().Action(look.number)->trigger();
    ShellFixture::Settle();
    const int enabled = InkContrast(page.ExportButton()->grab().toImage());
    const int disabled = InkContrast(page.OpenTargetButton()->grab().toImage());
    if (enabled - disabled < 60)
      alike << QStringLiteral("%1: %2 against %3").arg(look.menuText).arg(enabled).arg(disabled);
  }
  QVERIFY2(alike.isEmpty(), qPrintable(alike.join("; ")));
}

QTEST_MAIN(TestLooks)
#include "tst_looks.moc"

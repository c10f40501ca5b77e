// Times the operation page's arrival over a database: from showing the page to the ticked
// tree, the fill running behind its wait dialog. Prints the time, the items, how often the
// wait dialog was painted while a timer asked it to repaint every 20 ms, and the longest
// time the user-interface thread went without serving that timer.
//
//   quendra-fill-bench SOURCE.nsf
#include "manager/notes/notes_session.h"
#include "manager/notes/nsf_file_manager.h"
#include "manager/wizard/mainsheet.h"
#include "manager/wizard/operationpage.h"
#include "manager/wizard/sourcefoldertree.h"
#include "platform/kit/scripteddialogs.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <cstdio>

namespace {

// Counts the paints of the wait dialog.
class PaintCounter : public QObject {
 public:
  int paints = 0;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && watched->objectName() == QLatin1String("folderFillDialog")) ++paints;
    return false;
  }
};

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: quendra-fill-bench SOURCE.nsf\n");
    return 2;
  }
  vq::kit::CScriptedDialogs dialogs;
  // The wait dialog runs as in the program: until it closes itself.
  dialogs.QueueModal([](QDialog& dialog) {
    while (dialog.isVisible()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return dialog.result();
  });
  CVSMainSheet sheet(dialogs);
  sheet.resize(800, 500);
  sheet.show();
  QCoreApplication::processEvents();
  QString error;
  if (!InitNotesSession(sheet.SessionContext(), error)) {
    std::fprintf(stderr, "%s\n", qPrintable(error));
    return 1;
  }
  sheet.SetSource(std::make_unique<CVelmoraNSFFileManager>(&sheet.SessionContext().m_session));
  sheet.Options()->sourcePath = QString::fromLocal8Bit(argv[1]);

  PaintCounter counter;
  app.installEventFilter(&counter);
  CSourceFolderTree& tree = *sheet.OperationPage()->FolderTree();
  QElapsedTimer timer;
  timer.start();
  qint64 lastTick = 0;
  qint64 longestGap = 0;
  QTimer repaint;
  QObject::connect(&repaint, &QTimer::timeout, [&] {
    longestGap = std::max(longestGap, timer.elapsed() - lastTick);
    lastTick = timer.elapsed();
    for (QWidget* window : QApplication::topLevelWidgets()) {
      if (window->objectName() == QLatin1String("folderFillDialog")) window->update();
    }
  });
  repaint.start(20);
  sheet.SetCurPage(1);
  sheet.ShowCurrentPage(false);
  while (tree.GetRoot() == TREEITEM_NULL || !tree.GetCheck(tree.GetRoot())) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    if (timer.elapsed() > 600000) break;
  }
  const qint64 ms = timer.elapsed();
  std::printf("arrival to ticked tree: %lld ms, %d items checked, wait dialog painted %d times, "
              "longest wait of the user-interface thread %lld ms\n",
              static_cast<long long>(ms), tree.CountCheckedBelow(TREEITEM_NULL) + 1, counter.paints,
              static_cast<long long>(longestGap));
  return 0;
}

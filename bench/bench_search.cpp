// quendra-bench-search [FOLDER]: times the NSF file search dialog over a large tree.
//
// Builds (once, in FOLDER or a temporary folder) 100 folders of 100 folders each, every
// one of the 10,000 inner folders holding one NSF file among ten other files, then runs a
// search in the real dialog, offscreen, and prints the wall time from the Search press to
// the end of the walk, the rows listed and how often the dialog painted meanwhile.
#include "manager/wizard/nsf_file_search.h"
#include "platform/kit/report_grid.h"
#include "platform/kit/scripteddialogs.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr int kOuter = 100;
constexpr int kInner = 100;
constexpr int kOthersPerFolder = 10;

bool BuildTree(const QString& root) {
  if (QFile::exists(root + "/ready")) return true;
  for (int i = 0; i < kOuter; ++i) {
    for (int j = 0; j < kInner; ++j) {
      const QString folder = QString("%1/d%2/d%3").arg(root).arg(i).arg(j);
      if (!QDir().mkpath(folder)) return false;
      QFile nsf(folder + "/mail.nsf");
      if (!nsf.open(QIODevice::WriteOnly)) return false;
      for (int k = 0; k < kOthersPerFolder; ++k) {
        QFile other(QString("%1/note%2.txt").arg(folder).arg(k));
        if (!other.open(QIODevice::WriteOnly)) return false;
      }
    }
  }
  QFile ready(root + "/ready");
  return ready.open(QIODevice::WriteOnly);
}

// Counts the dialog's paints while the walk runs.
class PaintCounter : public QObject {
 public:
  int paints = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
};

}  // namespace

int main(int argc, char* argv[]) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QTemporaryDir temporary;
  const QString root = argc > 1 ? QString::fromLocal8Bit(argv[1]) : temporary.path();
  if (!BuildTree(root)) {
    std::fprintf(stderr, "cannot build the tree in %s\n", qPrintable(root));
    return 1;
  }

  vq::kit::CScriptedDialogs dialogs;
  CDlgNSFFileSearch dialog(dialogs);
  dialog.show();
  PaintCounter counter;
  for (QWidget* widget : dialog.findChildren<QWidget*>()) widget->installEventFilter(&counter);
  dialogs.QueuePath(root);

  QElapsedTimer timer;
  timer.start();
  dialog.OnSearch();
  while (dialog.IsSearching()) app.processEvents(QEventLoop::WaitForMoreEvents);
  const double seconds = timer.nsecsElapsed() / 1e9;
  std::printf("folders=%d nsf=%d others=%d wall_seconds=%.3f rows=%d paints=%d\n",
              kOuter * kInner + kOuter, kOuter * kInner, kOuter * kInner * kOthersPerFolder,
              seconds, dialog.Grid()->Model().GetRowCount(), counter.paints);
  return dialog.Grid()->Model().GetRowCount() == kOuter * kInner ? 0 : 1;
}

// quendra-window-bench SOURCE TARGET OPERATION [LIMIT_BYTES]: one split through the real
// window, offscreen, with every folder ticked as the wizard does: the source opened as the
// source page's Next opens it, then Next to the status page, until its end message. Prints
// wall_seconds=... for bench/run-window-bench.
#include "tests/wizard/window_split_support.h"

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const QStringList args = QCoreApplication::arguments();
  if (args.size() < 4) {
    std::fprintf(stderr, "usage: quendra-window-bench SOURCE TARGET OPERATION [LIMIT_BYTES]\n");
    return 2;
  }
  CMemoryFolderTree tree;
  ShellFixture shell;
  CVSMainSheet& sheet = shell.Sheet();
  QElapsedTimer clock;
  clock.start();
  if (!OpenSourceInSheet(sheet, QFileInfo(args[1]).absoluteFilePath(), tree)) {
    std::fprintf(stderr, "cannot open %s\n", qPrintable(args[1]));
    return 1;
  }
  sheet.Options()->targetFolder = QFileInfo(args[2]).absoluteFilePath();
  sheet.Options()->operation = static_cast<SplitOperation>(args[3].toInt());
  sheet.Options()->sizeLimit = args.size() > 4 ? args[4].toLongLong() : 0;
  shell.GoToPage(1);
  EnterStatusPage(shell);
  if (!WaitForSplitEnd(shell, 3600 * 1000)) {
    std::fprintf(stderr, "the split did not end\n");
    return 1;
  }
  const double seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
  std::printf("wall_seconds=%.3f rows=%lld\n", seconds,
              static_cast<long long>(sheet.StatusPage()->GridRows().GetRows().size()));
  return 0;
}

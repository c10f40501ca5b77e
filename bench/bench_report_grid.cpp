// Times the report grid on the loads the window gives it: a search listing
// 10,000 files one append at a time with the window repainting, and a split
// updating its running row once per document. Run offscreen:
//   QT_QPA_PLATFORM=offscreen build/bench/quendra-bench-grid
#include "platform/kit/report_grid.h"

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>

namespace {

constexpr int kFiles = 10000;
constexpr int kFolders = 200;
constexpr int kDocumentsPerFolder = 1000;

void Report(const char* what, int operations, qint64 ms) {
  std::printf("%-44s %8d ops %7lld ms %10.0f ops/s\n", what, operations, static_cast<long long>(ms),
              ms > 0 ? operations * 1000.0 / static_cast<double>(ms) : 0.0);
}

// Every row appended as the search worker hands it over, the window's event
// loop running between rows so it repaints while the list grows.
void SearchListing(bool sorted) {
  CReportGrid grid(QStringLiteral("Found files"));
  grid.resize(700, 400);
  grid.InsertColumn(QStringLiteral("File Name"), 500);
  grid.InsertColumn(QStringLiteral("File Size (Bytes)"), 120);
  grid.EnableHeader(true, true);
  grid.RepaintAtSteadyRate();
  if (sorted) grid.sortByColumn(0, Qt::AscendingOrder);
  grid.show();
  QElapsedTimer timer;
  timer.start();
  for (int i = 0; i < kFiles; ++i) {
    grid.Model().AddRow({QStringLiteral("/data/d%1/mail%2.nsf").arg((i * 7919) % kFiles).arg(i),
                         QString::number(i * 1024)});
    grid.Model().AdjustLayout();
    QCoreApplication::processEvents();
  }
  grid.Model().FlushChanges();  // the last rows reach the view and are painted
  grid.repaint();
  Report(sorted ? "search listing, sorted by file name" : "search listing, append order", kFiles,
         timer.elapsed());
}

// A status row per folder, its counts set once per copied document.
void SplitUpdates() {
  CReportGrid grid(QStringLiteral("Status"));
  grid.resize(700, 400);
  for (const char* title : {"NSF Name", "Folder Name", "Item Count", "Processed Items", "Status"})
    grid.InsertColumn(QString::fromLatin1(title), 100);
  grid.SetGroupColumn(0);
  grid.RepaintAtSteadyRate();
  grid.show();
  CReportGridModel& model = grid.Model();
  QElapsedTimer timer;
  timer.start();
  for (int folder = 0; folder < kFolders; ++folder) {
    const GridRowId row = model.AddRow({QStringLiteral("/out/part%1.nsf").arg(folder / 20),
                                        QStringLiteral("Folder %1").arg(folder), kDocumentsPerFolder, 0,
                                        QStringLiteral("Running")});
    model.EnsureRowVisible(row);
    for (int document = 1; document <= kDocumentsPerFolder; ++document) {
      model.SetCellValue(row, 3, document);
      QCoreApplication::processEvents();
    }
  }
  model.FlushChanges();
  grid.repaint();
  Report("split: one count update per document", kFolders * kDocumentsPerFolder, timer.elapsed());
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  SearchListing(false);
  SearchListing(true);
  SplitUpdates();
  return 0;
}

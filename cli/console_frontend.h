// The console in place of the status page's controls: a progress bar with
// the folder being processed (on a terminal), and message boxes as lines on
// the error stream. Called from the split's worker thread.
#pragma once

#include "manager/engine/split_frontend.h"

#include <QString>
#include <QStringList>

#include <cstdio>
#include <mutex>

class CConsoleFrontEnd : public IStatusTextControl, public IProgressControl, public IMessageBoxes {
 public:
  // `progressStream` null: no progress bar.
  CConsoleFrontEnd(std::FILE* progressStream, std::FILE* messageStream);

  void SetWindowText(const QString& text) override;
  void SetPos(int position) override;
  void SetPace(const QString& text) override;
  void ShowMessage(const QString& text) override;

  // Ends the progress line, if one was drawn.
  void EndProgress();
  QStringList Messages() const;

 private:
  void Draw();  // with mutex_ held

  mutable std::mutex mutex_;
  std::FILE* progress_;
  std::FILE* messages_;
  QString folder_;
  QString pace_;
  int position_ = 0;
  bool drawn_ = false;
  QStringList shown_;
};

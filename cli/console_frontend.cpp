/*
 * Shows a split's progress as one line that is redrawn in place, and prints its messages as lines
 * of their own. The setters store a value and redraw under one mutex, so calls from different
 * threads do not mix their output. `drawn_` records whether the cursor stands on an unfinished
 * progress line, which has to be ended before other text is printed.
 */
#include "cli/console_frontend.h"

#include "cli/terminal_text.h"

#include <QCoreApplication>

CConsoleFrontEnd::CConsoleFrontEnd(std::FILE* progressStream, std::FILE* messageStream)
    : progress_(progressStream), messages_(messageStream) {}

void CConsoleFrontEnd::SetWindowText(const QString& text) {
  std::lock_guard lock(mutex_);
  folder_ = text;
  Draw();
}

void CConsoleFrontEnd::SetPos(int position) {
  std::lock_guard lock(mutex_);
  // Clamped because Draw builds the bar from it: above 100 the count of blanks would turn
  // negative.
  position_ = qBound(0, position, 100);
  Draw();
}

void CConsoleFrontEnd::SetPace(const QString& text) {
  std::lock_guard lock(mutex_);
  pace_ = text;
  Draw();
}

void CConsoleFrontEnd::ShowMessage(const QString& text) {
  std::lock_guard lock(mutex_);
  // `drawn_` is set only by a Draw that had a stream, so `progress_` is not null here.
  if (drawn_) std::fputc('\n', progress_);
  drawn_ = false;
  // Keeps the text as it was passed in, before translation; Messages() returns that form.
  shown_.append(text);
  std::fprintf(
      messages_, "quendra-split: %s\n",
      TerminalText(QCoreApplication::translate("Messages", text.toUtf8().constData()), true)
          .toUtf8()
          .constData());
  std::fflush(messages_);
}

void CConsoleFrontEnd::EndProgress() {
  std::lock_guard lock(mutex_);
  if (drawn_) std::fputc('\n', progress_);
  drawn_ = false;
}

QStringList CConsoleFrontEnd::Messages() const {
  std::lock_guard lock(mutex_);
  return shown_;
}

void CConsoleFrontEnd::Draw() {
  if (progress_ == nullptr) return;
  constexpr int kWidth = 30;
  // Integer division rounds down: 50 fills 15 of the 30 places, 99 fills 29, and only 100 fills
  // the bar.
  const int filled = position_ * kWidth / 100;
  const QString bar = QString(filled, u'#') + QString(kWidth - filled, u' ');
  QString folder = TerminalText(folder_);
  // Keeps the end of a long path, its most telling part: of 80 characters the last 57 stay, which
  // with the dots makes 60.
  if (folder.size() > 60) folder = QStringLiteral("...") + folder.right(57);
  // \x1b[K clears what a longer earlier line left behind.
  const QString pace = pace_.isEmpty() ? QString() : QStringLiteral("  (") + pace_ + u')';
  std::fprintf(progress_, "\r[%s] %3d%%  %s%s\x1b[K", bar.toUtf8().constData(), position_,
               folder.toUtf8().constData(), pace.toUtf8().constData());
  // The line has no newline, so a buffered stream could hold it back without this.
  std::fflush(progress_);
  drawn_ = true;
}

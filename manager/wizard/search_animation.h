// CSearchAnimation: the search dialog's running picture, a magnifying glass circling over
// a folder, drawn from our own SVGs. Play() shows it and starts the loop, which repeats
// until Stop() halts it; Stop() leaves it where it was (the dialog hides it).
#pragma once

#include <QSvgRenderer>
#include <QTimer>
#include <QWidget>

class CSearchAnimation : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kFrames = 16;
  static constexpr int kFrameMs = 70;

  explicit CSearchAnimation(QWidget* parent = nullptr);

  void Play();
  void Stop();
  bool IsPlaying() const { return m_timer.isActive(); }
  int Frame() const { return m_nFrame; }

  QSize sizeHint() const override { return {80, 56}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QSvgRenderer m_folder;
  QSvgRenderer m_glass;
  QTimer m_timer;
  int m_nFrame = 0;
};

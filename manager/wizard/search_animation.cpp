#include "manager/wizard/search_animation.h"

#include "manager/res/artwork.h"

#include <QCoreApplication>
#include <QPainter>

#include <cmath>
#include <numbers>

CSearchAnimation::CSearchAnimation(QWidget* parent)
    : QWidget(parent), m_folder(art::kSearchFolder), m_glass(art::kSearchGlass) {
  setAccessibleName(QCoreApplication::translate("Window", "Searching"));
  m_timer.setInterval(kFrameMs);
  connect(&m_timer, &QTimer::timeout, this, [this] {
    m_nFrame = (m_nFrame + 1) % kFrames;
    update();
  });
}

void CSearchAnimation::Play() {
  m_nFrame = 0;
  show();
  m_timer.start();
}

void CSearchAnimation::Stop() { m_timer.stop(); }

void CSearchAnimation::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QSizeF folderSize = m_folder.defaultSize();
  // The folder is centred across the width and ends 2 pixels above the bottom edge.
  const QPointF folderAt((width() - folderSize.width()) / 2, height() - folderSize.height() - 2);
  m_folder.render(&painter, QRectF(folderAt, folderSize));
  // Frame 4 of 16 is a quarter turn: the offset becomes (0, 9), below the centre because y grows
  // downwards.
  const double angle = 2 * std::numbers::pi * m_nFrame / kFrames;
  const QSizeF glassSize = m_glass.defaultSize();
  const QPointF centre = folderAt + QPointF(folderSize.width() / 2, folderSize.height() / 2);
  // The path is an ellipse, 14 pixels to each side and 9 up and down. Half the glass's size is
  // taken off because render wants its top left corner; the further 4 raises it.
  const QPointF glassAt = centre + QPointF(14 * std::cos(angle), 9 * std::sin(angle)) -
                          QPointF(glassSize.width() / 2, glassSize.height() / 2 + 4);
  m_glass.render(&painter, QRectF(glassAt, glassSize));
}

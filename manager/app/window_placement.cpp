/*
 * Both functions are pure integer arithmetic on logical pixels and keep no state.
 */
#include "manager/app/window_placement.h"

#include <algorithm>

QRect FittedClientGeometry(const QSize& designed, const QMargins& frame, const QRect& available) {
  // Room stays at least 1 pixel each way, even when the frame exceeds the area.
  const QSize room(std::max(1, available.width() - frame.left() - frame.right()),
                   std::max(1, available.height() - frame.top() - frame.bottom()));
  const QSize size = designed.boundedTo(room);
  const int x = available.x() + frame.left() + (room.width() - size.width()) / 2;
  const int y = available.y() + frame.top() + (room.height() - size.height()) / 2;
  return QRect(QPoint(x, y), size);
}

int BannerPaneWidth(int clientWidth, int bannerWidth, int wizardWidth, int minimumBanner) {
  const int width = std::min(bannerWidth, clientWidth - wizardWidth);
  // With client 700, wizard 600 and minimum 120, the remaining 100 gives 0.
  return width < minimumBanner ? 0 : width;
}

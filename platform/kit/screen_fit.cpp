/*
 * Works out the room an available area leaves inside a window's frame, cuts the window's minimum
 * and size down to it, and clamps a shown window's position by its actual frame.
 */
#include "platform/kit/screen_fit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace vq::kit {

QRect AvailableAreaFor(const QWidget& window) {
  const QWidget* parent = window.parentWidget();
  const QScreen* screen = parent != nullptr ? parent->screen() : window.screen();
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  return screen != nullptr ? screen->availableGeometry() : QRect();
}

void FitToAvailableArea(QWidget& window, const QSize& frame) {
  const QRect area = AvailableAreaFor(window);
  if (area.isEmpty()) return;
  const QSize room(std::max(1, area.width() - frame.width()),
                   std::max(1, area.height() - frame.height()));
  // The minimum gives way first, since Qt does not let resize() go below it.
  window.setMinimumSize(window.minimumSize().boundedTo(room));
  const QSize wanted = window.isVisible() ? window.size() : window.sizeHint();
  const QSize size = wanted.expandedTo(window.minimumSize()).boundedTo(room);
  window.resize(size);
  if (!window.isVisible()) return;  // a dialog is placed on its screen when it is shown
  const QRect outer = window.frameGeometry();
  // QRect::right() is left + width - 1, hence the + 1. The inner max keeps the upper bound from
  // falling below the lower one, as std::clamp requires; a window wider than the area lines up
  // with its left edge.
  const int x =
      std::clamp(outer.x(), area.left(), std::max(area.left(), area.right() + 1 - outer.width()));
  const int y =
      std::clamp(outer.y(), area.top(), std::max(area.top(), area.bottom() + 1 - outer.height()));
  window.move(x, y);
}

}  // namespace vq::kit

// Keeps a top-level window (a dialog, a file dialog) inside its screen's available area: a
// window larger than the area is made as small as the area allows, and one reaching outside
// it is moved in. A HiDPI scale makes screens small in logical pixels, so a dialog's own size
// hint can be taller than the screen. User-interface thread only.
#pragma once

#include <QRect>
#include <QSize>

class QWidget;

namespace vq::kit {

// The area `window` (shown or not) has on its screen, or on the screen under its parent;
// an empty rectangle when there is no screen.
QRect AvailableAreaFor(const QWidget& window);

// Resizes `window` to fit AvailableAreaFor(window), leaving `frame` for its title bar and
// borders, and moves it inside when it is shown (a dialog not shown yet is placed inside the
// area by Qt when it is shown). Its minimum size gives way where it is larger than the area.
void FitToAvailableArea(QWidget& window, const QSize& frame = QSize(8, 32));

}  // namespace vq::kit

// Where the main frame goes on a screen: its designed size unless the screen's available area
// is smaller (a HiDPI scale makes screens small in logical pixels), centred in that area and
// never reaching outside it, so the title bar and the status bar are always reachable.
#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

// The client geometry for a window of `designed` client size whose frame adds `frame`
// (title bar, borders) on a screen with the `available` area.
QRect FittedClientGeometry(const QSize& designed, const QMargins& frame, const QRect& available);

// The banner pane's width in a client `clientWidth` wide: `bannerWidth` while the wizard keeps
// its designed `wizardWidth` beside it, then narrower, and 0 (hidden) once it would be narrower
// than `minimumBanner`: a narrow window gives its width to the wizard's folder tree.
int BannerPaneWidth(int clientWidth, int bannerWidth, int wizardWidth, int minimumBanner);

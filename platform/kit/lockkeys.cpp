/*
 * Reads the lock keys from X11's keyboard indicators, leaving the defaults when there is no X11
 * display.
 */
#include "platform/kit/lockkeys.h"

#ifdef VQ_HAVE_X11
#include <QGuiApplication>
#include <X11/XKBlib.h>
#endif

namespace vq::kit {

LockKeys ReadLockKeys() {
  LockKeys keys;
#ifdef VQ_HAVE_X11
  // The interface is null on other Qt platforms such as Wayland, and `known` then stays false.
  const auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>()
                                       : nullptr;
  Display* display = x11 != nullptr ? x11->display() : nullptr;
  unsigned int state = 0;
  if (display != nullptr && XkbGetIndicatorState(display, XkbUseCoreKbd, &state) == Success) {
    // The core keyboard's usual indicator order: Caps, Num, Scroll.
    keys.known = true;
    // A state of 5 sets Caps and Scroll but not Num.
    keys.capsLock = (state & 0x1U) != 0;
    keys.numLock = (state & 0x2U) != 0;
    keys.scrollLock = (state & 0x4U) != 0;
  }
#endif
  return keys;
}

}  // namespace vq::kit

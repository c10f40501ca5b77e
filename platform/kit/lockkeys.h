// The state of the three lock keys, for the status bar's CAP, NUM and SCRL panes. Only X11
// tells it; elsewhere `known` is false.
#pragma once

namespace vq::kit {

struct LockKeys {
  bool known = false;
  bool capsLock = false;
  bool numLock = false;
  bool scrollLock = false;
};

LockKeys ReadLockKeys();

}  // namespace vq::kit

// What the wizard and the frame need to know of a split while it runs: whether it has
// started, and a way to pass it the stop state. The status page holds one while its split
// runs (the real one wraps the split thread; tests hand it a stand-in).
#pragma once

#include <cstdint>

class ISplitRun {
 public:
  virtual ~ISplitRun() = default;
  // True once the split's dialog reports itself started.
  virtual bool IsStarted() const = 0;
  // RUN_STATE_RUNNING, RUN_STATE_STOP or RUN_STATE_PAUSED.
  virtual void SetStopState(std::int32_t state) = 0;
};

// The run state of a long task that the user may stop: the folder fill and
// the split. The thread that asks for the stop writes it (the user-interface
// thread, or the command line's signal handler), the worker reads it at its
// check points; it is a single 32-bit value, kept in a std::atomic by its owner.
#pragma once

#include <cstdint>

enum : std::int32_t {
  RUN_STATE_RUNNING = 0,
  RUN_STATE_STOP = 1,    // the user confirmed the stop
  RUN_STATE_PAUSED = 2,  // the stop question is open: the split waits, the fill runs on
};

/*
 * Counts process initialisations and, per thread, nested attachments, and ties the two together
 * with a generation number that rises when the process count goes from 0 to 1. An attachment holds
 * only while its stored generation equals g_generation, so a new session voids the attachments of
 * old threads without having to reach their thread-local state.
 */
#include "platform/lcppn/lnattach.h"

#include <atomic>
#include <cstdint>
#include <mutex>

namespace lnattach {

namespace {

std::mutex g_mutex;
int g_initCount = 0;                        // guarded by g_mutex
std::atomic<std::uint64_t> g_generation{0};  // of the current session; 0: none
std::atomic<bool> g_initialized{false};

struct ThreadAttach {
  std::uint64_t generation = 0;
  int depth = 0;
};
thread_local ThreadAttach t_attach;

void AttachToCurrent() {
  const std::uint64_t generation = g_generation.load();
  // Depth left over from an earlier session is dropped: a thread holding generation 1 with depth 3
  // attaches in generation 2 at depth 1.
  if (t_attach.generation != generation) t_attach = ThreadAttach{generation, 0};
  ++t_attach.depth;
}

}  // namespace

void InitProcess() {
  {
    std::lock_guard lock(g_mutex);
    if (g_initCount++ == 0) {
      // Raised before the flag is set, so a thread that sees this session's flag also sees its
      // number.
      g_generation.fetch_add(1);
      g_initialized.store(true);
    }
  }
  AttachToCurrent();
}

void TermProcess() {
  DetachThread();
  std::lock_guard lock(g_mutex);
  if (g_initCount > 0 && --g_initCount == 0) g_initialized.store(false);
}

bool ProcessInitialized() { return g_initialized.load(); }

LNSTATUS AttachThread() {
  if (!g_initialized.load()) return LNERR_NOT_INITIALIZED;
  AttachToCurrent();
  return LNNOERROR;
}

void DetachThread() {
  if (t_attach.generation == g_generation.load() && t_attach.depth > 0) --t_attach.depth;
}

LNSTATUS CheckCaller() {
  if (!g_initialized.load()) return LNERR_NOT_INITIALIZED;
  if (t_attach.generation != g_generation.load() || t_attach.depth == 0) return LNERR_THREAD_NOT_ATTACHED;
  return LNNOERROR;
}

}  // namespace lnattach

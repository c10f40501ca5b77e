// Process initialisation and per-thread attachment. A session generation
// number changes with every process initialisation, so a thread attached to
// an earlier session is not attached to the next one (Init -> Term -> Init).
//
// Thread: any. The process count is guarded by a mutex of its own; an
// attachment belongs to its thread, so the calls below that name the calling
// thread act on it alone.
#pragma once

#include "platform/lcppn/lnglobal.h"

namespace lnattach {

// Initialises the process (counted) and attaches the calling thread.
void InitProcess();
// Ends one process initialisation; the last one ends the session.
void TermProcess();
bool ProcessInitialized();

// Attach/detach the calling thread (nested calls are counted).
LNSTATUS AttachThread();
void DetachThread();

// LNERR_NOT_INITIALIZED, LNERR_THREAD_NOT_ATTACHED or LNNOERROR for the caller.
LNSTATUS CheckCaller();

}  // namespace lnattach

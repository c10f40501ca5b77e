// PumpWaitingMessages: delivers every event waiting for the calling thread,
// so a long loop on a thread with an event loop stays responsive. Does
// nothing on a thread without an event dispatcher.
//
// Thread: any; it delivers only the calling thread's own events.
#pragma once

void PumpWaitingMessages();

// How a status reaches the caller: returned, or thrown while the calling
// thread's throw switch is on. Implementation code works with plain statuses and hands
// them to LNResult only at the public surface.
//
// Thread: any; decides by the calling thread's switch.
#pragma once

#include "platform/lcppn/lnglobal.h"

// Returns `status`; throws it instead when it is a failure and throwing is on.
// A getter that returns a value calls it as a statement and returns its
// fallback: the Notes API reports such a failure by throwing alone.
LNSTATUS LNResult(LNSTATUS status);

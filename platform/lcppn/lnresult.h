// How a status reaches the caller: returned, or thrown while the calling
// thread's throw switch is on. Implementation code works with plain statuses and hands
// them to LNResult only at the public surface.
//
// Thread: any; decides by the calling thread's switch.
#pragma once

#include "platform/lcppn/lnglobal.h"

// Returns `status`; throws it instead when it is a failure and throwing is on.
LNSTATUS LNResult(LNSTATUS status);

// The text the tools print for a failing status of the Notes layer.
#pragma once

#include "platform/lcppn/lnglobal.h"

#include <QString>

// "<layer message> (status 0x0202)"; never throws.
QString NsfStatusText(LNSTATUS status);

// Our Notes C++ API: include this one header.
#pragma once

#include "lndatabase.h"
#include "lndatetime.h"
#include "lnglobal.h"
#include "lnnote.h"
#include "lnsession.h"
#include "lnstring.h"
#include "lnviewfolder.h"

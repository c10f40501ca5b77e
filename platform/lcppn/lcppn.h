// Our Notes C++ API: include this one header.
//
// Thread: every call needs a thread attached to the session (lnsession.h).
// Database operations take the database's lock themselves, so handles on one
// database may be used on several threads; one handle object, and a note or
// view with the copies of its handle, is used by one thread at a time.
#pragma once

#include "lndatabase.h"
#include "lndatetime.h"
#include "lnglobal.h"
#include "lnnote.h"
#include "lnsession.h"
#include "lnstring.h"
#include "lnviewfolder.h"

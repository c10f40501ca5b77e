// The checks made before a rollback journal is played back into a file
// (LNDBOPEN_RECOVER): the file is one of our databases, no other program
// has it or its journal open, and the journal was written for this file.
// Nothing is written by the checks; a refused file is left as it is.
//
// Reads through descriptors of its own, which drop this process's POSIX
// locks on the file when closed: call it only while this process holds no
// other connection on the file.
//
// Thread: any (reads files only).
#pragma once

#include "platform/lcppn/lnglobal.h"

#include <string>

namespace lnrecovercheck {

// LNNOERROR when the journal beside `path` may be played back; else why not:
// LNERR_NOT_A_DATABASE / LNERR_WRONG_VERSION / LNERR_DATABASE_DAMAGED for the
// file, LNERR_IN_USE, LNERR_JOURNAL_FOREIGN.
LNSTATUS Check(const std::string& path);

// Whether another process has the file at `path` open or holds one of SQLite's locks on it.
bool InUseElsewhere(const std::string& path);

}  // namespace lnrecovercheck

// The checks made when an existing database file is opened, before SQLite
// parses anything of it: the header read under a shared lock through
// SQLite's own file handle, and whether a rollback journal lies beside it.
//
// Thread: the thread opening the connection; nothing else uses it yet.
#pragma once

#include "platform/lcppn/lnglobal.h"

#include <string>

class LNSqlite;

namespace lnopencheck {

// errno of a failed stat/open -> our status (`notFound` for a missing path).
LNSTATUS StatusFromErrno(int error, LNSTATUS notFound);

// A journal SQLite would roll back, or one a writer is filling: present,
// not empty, its header not zeroed.
bool HasPendingJournal(const std::string& path);

// Reads and checks the header of the file `sql` has open at `path`.
LNSTATUS CheckHeader(const LNSqlite& sql, const std::string& path);

}  // namespace lnopencheck

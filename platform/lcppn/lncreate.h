// Making a new database file of ours atomically: the database is made whole
// under a hidden name and linked to its path, or, where the file system
// cannot link a second name, moved there, so a process killed at any moment
// leaves no file or a whole database under the name. Creation never replaces
// a file.
//
// Thread: any; the new connection belongs to the caller alone until it hands
// it to a database body.
#pragma once

#include "platform/lcppn/lnglobal.h"

#include <functional>
#include <memory>
#include <string>

class LNConnection;

// Fills a new database before it is linked into place, on a connection to
// the hidden file; commits what it writes, and hands the connection back.
using LNCreateFill = std::function<LNSTATUS(std::unique_ptr<LNConnection>*)>;

// Creates the file at `path` exclusively, runs `schemaSql` in one transaction,
// then `fill` unless null; on failure nothing is left at `path`. A journal
// under the name `path` will have (`path`-journal) refuses the creation
// (LNERR_JOURNAL_PENDING): it belongs to another file of that name and is
// neither played back into the new one nor removed.
LNSTATUS LNCreateConnection(const std::string& path, const char* schemaSql,
                            const LNCreateFill& fill, std::unique_ptr<LNConnection>* out);

// Stand-ins for the calls that put a built database under its name, each returning 0, or
// -1 with errno set: link(2) and renameat2(2) with RENAME_NOREPLACE. Null restores the
// system's own. For tests of file systems that have neither; set only while no database
// is being created.
using LNPlaceCall = int (*)(const char* from, const char* to);
void LNSetPlaceCallsForTest(LNPlaceCall link, LNPlaceCall renameNoReplace);

// Removes a database file this process has just created, with the journal
// files SQLite may have left beside it.
void LNRemoveCreatedDatabase(const std::string& path);

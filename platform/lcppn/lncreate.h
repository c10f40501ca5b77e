// Making a new database file of ours: atomically where the file system can
// link a second name (the database is made whole under a hidden name and
// linked to its path, so a process killed at any moment leaves no file or a
// whole database there), in place where it cannot. Creation never replaces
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

// Writes the schema into `path` and fills it, claimed here with O_EXCL unless `claimed`
// (the caller made the empty file). LNCreateConnection's way where a second name cannot
// be linked (a kill before the fill is committed leaves an incomplete file).
LNSTATUS LNCreateConnectionInPlace(const std::string& path, const char* schemaSql,
                                   const LNCreateFill& fill, bool claimed,
                                   std::unique_ptr<LNConnection>* out);

// Removes a database file this process has just created, with the journal
// files SQLite may have left beside it.
void LNRemoveCreatedDatabase(const std::string& path);

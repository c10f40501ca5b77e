// Filling a new, empty database from a template: title (or the one the
// options give) and design (views and folders with all their flags) always,
// the ACL when asked (the template's, or the one the options give), and unless
// the copy is design-only also the documents (ids and universal ids kept)
// and the folders' entries.
//
// Thread: the caller's. REQUIRES: the lock of the database that owns `source`,
// when one does; `target` is a database being created, the caller's alone.
#pragma once

#include "platform/lcppn/lnstorage.h"
#include "platform/lcppn/lntypes.h"

LNSTATUS LNCopyDatabase(LNStorage& source, LNStorage& target, const LNCreateDatabaseOptions& options);

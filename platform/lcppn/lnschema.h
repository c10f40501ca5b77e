// Our schema: the statements that make a new file's tables, and the check
// that an existing file holds exactly them. Tables:
//   meta(key, value)                     the title
//   acl(id, name, level)                 entries in insertion order
//   design(id, name UNIQUE, flags, forms) views and folders in creation order
//   note(id, unid, form, created, items) documents; id = note id (save order)
//   attachment(id, note, name, data)     a note's attachments in order
//   filing(seq, folder, note)            folder entries in filing order
// A note's items and its creation date-time are blobs of lncodec's encoding;
// `form` repeats the Form item so that views select by index.
//
// Thread: the thread using the connection (REQUIRES(LNDatabaseBody::mutex)).
#pragma once

#include "platform/lcppn/lnglobal.h"

class LNConnection;

namespace lnschema {

// Run on a new, empty file.
extern const char* const kSql;
// Every table and index exactly as made, else LNERR_DATABASE_DAMAGED.
LNSTATUS Verify(LNConnection& connection);

}  // namespace lnschema

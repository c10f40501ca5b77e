// Status codes, the throw-all-errors switch and error texts of our Notes layer.
//
// Every operation that can fail returns an LNSTATUS (0 = success). While the
// calling thread's throw switch is on, a failing operation throws its
// LNSTATUS instead (as a plain unsigned 32-bit value), or a `const char*` text
// where a code does not fit.
//
// Thread: any; the switch is the calling thread's own.
#pragma once

#include <cstddef>
#include <cstdint>

using LNSTATUS = std::uint32_t;
using LNINT = std::int32_t;
using LNINT64 = std::int64_t;
using NOTEID = std::int64_t;

constexpr LNSTATUS LNNOERROR = 0;

// Our own status codes. Values are stable: tools print them.
enum : LNSTATUS {
  LNERR_NOT_INITIALIZED = 0x0101,   // process session not initialised
  LNERR_THREAD_NOT_ATTACHED = 0x0102,
  LNERR_NULL_OBJECT = 0x0103,       // operation on a null handle
  LNERR_NOT_OPEN = 0x0104,          // object must be opened first
  LNERR_FILE_NOT_FOUND = 0x0201,
  LNERR_FILE_EXISTS = 0x0202,       // creation never overwrites
  LNERR_DIRECTORY_NOT_FOUND = 0x0203,
  LNERR_NOT_A_DATABASE = 0x0204,    // empty or foreign file
  LNERR_DATABASE_DAMAGED = 0x0205,
  LNERR_WRONG_VERSION = 0x0206,
  LNERR_IO = 0x0207,                // read/write failure of the storage
  LNERR_ACCESS_DENIED = 0x0208,
  LNERR_BUSY = 0x0209,              // another handle holds the file's write lock
  LNERR_JOURNAL_PENDING = 0x020A,   // a rollback journal lies beside the file: left as it is
  LNERR_IN_USE = 0x020B,            // another program has the file open: not recovered
  LNERR_JOURNAL_FOREIGN = 0x020C,   // the journal beside the file was not written for it
  LNERR_NOT_A_DIRECTORY = 0x020D,   // a folder of the path is a file
  LNERR_NAME_TOO_LONG = 0x020E,     // the path is longer than the system allows
  LNERR_READ_ONLY = 0x020F,         // the file system is mounted read-only
  LNERR_FOLDER_DENIED = 0x0210,     // the folder cannot be entered
  LNERR_VIEW_NOT_FOUND = 0x0301,
  LNERR_NOT_A_FOLDER = 0x0302,
  LNERR_NAME_EXISTS = 0x0303,
  LNERR_NOTE_NOT_FOUND = 0x0304,
  LNERR_NO_MORE_ENTRIES = 0x0305,
  LNERR_BAD_ARGUMENT = 0x0401,
  LNERR_ITEM_NOT_FOUND = 0x0402,
};

// Switches throwing on or off for the calling thread. Kept per thread (the
// name is the API's): a worker switching it off must not make another
// thread's failures pass unseen. A new thread starts with it off.
void LNSetThrowAllErrorsGlobal(bool on);
bool LNGetThrowAllErrorsGlobal();

// Writes the zero-terminated message text of `code` into `buffer` (at most
// `size` bytes including the terminator) and returns the length of the text
// written. An unknown code gets a generic text naming it. Only a missing
// buffer is a failure, thrown while the switch is on unless `throwOnError`
// is false.
LNSTATUS LNGetErrorMessageText(LNSTATUS code, char* buffer, std::size_t size, bool throwOnError = true);

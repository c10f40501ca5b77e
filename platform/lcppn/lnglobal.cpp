#include "platform/lcppn/lnglobal.h"

#include "platform/lcppn/lnresult.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// Per thread: one thread ending its throwing must not silence the failures of another.
thread_local bool t_throwAll = false;

const char* KnownText(LNSTATUS code) {
  switch (code) {
    case LNNOERROR: return "No error";
    case LNERR_NOT_INITIALIZED: return "The Notes session has not been initialized";
    case LNERR_THREAD_NOT_ATTACHED: return "This thread is not attached to the Notes session";
    case LNERR_NULL_OBJECT: return "The object is null";
    case LNERR_NOT_OPEN: return "The object must be opened first";
    case LNERR_FILE_NOT_FOUND: return "File does not exist";
    case LNERR_FILE_EXISTS: return "File already exists";
    case LNERR_DIRECTORY_NOT_FOUND: return "Directory does not exist";
    case LNERR_NOT_A_DATABASE: return "File is not a database";
    case LNERR_DATABASE_DAMAGED: return "Database is damaged";
    case LNERR_WRONG_VERSION: return "Database was made by an unsupported version";
    case LNERR_IO: return "Error reading or writing the database file";
    case LNERR_ACCESS_DENIED: return "Access to the file is denied";
    case LNERR_BUSY: return "The database is in use by another handle";
    case LNERR_JOURNAL_PENDING:
      return "The database's rollback journal (its file name followed by -journal) is present: the database is "
             "being written or was left mid-write by another program";
    case LNERR_IN_USE: return "The database is open in another program";
    case LNERR_JOURNAL_FOREIGN:
      return "The rollback journal beside the database (its file name followed by -journal) was "
             "not written for it";
    case LNERR_NOT_A_DIRECTORY: return "A folder named in the path is a file, not a folder";
    case LNERR_NAME_TOO_LONG: return "The path is longer than the system allows";
    case LNERR_READ_ONLY: return "The file system of the folder is read-only";
    case LNERR_FOLDER_DENIED: return "The folder cannot be entered: access is denied";
    case LNERR_VIEW_NOT_FOUND: return "View or folder not found";
    case LNERR_NOT_A_FOLDER: return "The view is not a folder";
    case LNERR_NAME_EXISTS: return "A view or folder of that name already exists";
    case LNERR_NOTE_NOT_FOUND: return "Note not found in this database";
    case LNERR_NO_MORE_ENTRIES: return "No more entries";
    case LNERR_BAD_ARGUMENT: return "Invalid argument";
    case LNERR_ITEM_NOT_FOUND: return "Item not found";
    default: return nullptr;
  }
}

}  // namespace

// Success is returned whatever the switch says. With the switch on, a failure does not return, so
// statements after the call run only when it is off.
LNSTATUS LNResult(LNSTATUS status) {
  if (status != LNNOERROR && t_throwAll) throw status;
  return status;
}

void LNSetThrowAllErrorsGlobal(bool on) { t_throwAll = on; }

bool LNGetThrowAllErrorsGlobal() { return t_throwAll; }

// The return value is a length, not a status, although the type is the same.
LNSTATUS LNGetErrorMessageText(LNSTATUS code, char* buffer, std::size_t size, bool throwOnError) {
  if (buffer == nullptr || size == 0) {
    // With the switch off LNResult simply returns, and the caller gets length 0.
    if (throwOnError) LNResult(LNERR_BAD_ARGUMENT);
    return 0;
  }
  // Declared out here because `text` may point into it until the copy below. The longest text is
  // 21 characters plus 8 hex digits and the terminator, 30 bytes.
  char generic[64];
  const char* text = KnownText(code);
  if (text == nullptr) {
    std::snprintf(generic, sizeof generic, "Unknown error code 0x%04X", static_cast<unsigned>(code));
    text = generic;
  }
  // One byte is kept for the terminator: with size 5, "No error" is cut to "No e" and 4 is
  // returned.
  const std::size_t length = std::min(std::strlen(text), size - 1);
  std::memcpy(buffer, text, length);
  buffer[length] = '\0';
  return static_cast<LNSTATUS>(length);
}

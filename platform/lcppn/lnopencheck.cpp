#include "platform/lcppn/lnopencheck.h"

#include "platform/lcppn/lnfileheader.h"
#include "platform/lcppn/lnsqlite.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <thread>

namespace lnopencheck {

LNSTATUS StatusFromErrno(int error, LNSTATUS notFound) {
  switch (error) {
    case ENOENT:
    case ENOTDIR: return notFound;
    case EACCES:
    case EPERM:
    case EROFS: return LNERR_ACCESS_DENIED;
    default: return LNERR_IO;
  }
}

bool HasPendingJournal(const std::string& path) {
  const int fd = ::open((path + "-journal").c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  unsigned char first = 0;
  const bool pending = ::read(fd, &first, 1) == 1 && first != 0;
  ::close(fd);  // read-only: nothing to lose on close
  return pending;
}

// Through SQLite's own file handle: a second descriptor of ours would drop
// the process's POSIX locks on close.
LNSTATUS CheckHeader(const LNSqlite& sql, const std::string& path) {
  sqlite3_file* file = sql.MainFile();
  if (file == nullptr) return LNERR_IO;
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(kLNBusyTimeoutMs);
  int rc = SQLITE_OK;
  // Calling xLock directly bypasses SQLite's busy handler, so the wait is made here in 1 ms steps
  // until the deadline.
  while ((rc = file->pMethods->xLock(file, SQLITE_LOCK_SHARED)) == SQLITE_BUSY &&
         std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  if (rc != SQLITE_OK) return LNSqlite::MapError(rc);

  sqlite3_int64 size = 0;
  unsigned char header[lnfileheader::kSize] = {};
  rc = file->pMethods->xFileSize(file, &size);
  if (rc == SQLITE_OK && size > 0) {
    // Asking for more than the file holds would make xRead report a short read; the rest of
    // `header` stays zero.
    const int amount = static_cast<int>(std::min<sqlite3_int64>(size, lnfileheader::kSize));
    rc = file->pMethods->xRead(file, header, amount, 0);
  }
  file->pMethods->xUnlock(file, SQLITE_LOCK_NONE);
  if (rc != SQLITE_OK) return LNERR_IO;
  const bool journal = HasPendingJournal(path);
  const LNSTATUS status = lnfileheader::Check(header, size, journal);
  // A header torn by a writer that stopped mid-write: the journal is the cause.
  return status != LNNOERROR && journal ? LNERR_JOURNAL_PENDING : status;
}

}  // namespace lnopencheck

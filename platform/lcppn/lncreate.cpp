#include "platform/lcppn/lncreate.h"

#include "platform/lcppn/lnconnection.h"
#include "platform/lcppn/lnopencheck.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace {

using lnopencheck::StatusFromErrno;

// A free hidden name in the folder of `path`, claimed with O_EXCL; empty with `status` set
// when the folder cannot take a file.
std::string ClaimBuildingName(const std::string& path, LNSTATUS* status) {
  static std::atomic<unsigned> counter{0};
  const std::string::size_type slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string name = folder + ".vq-" + std::to_string(::getpid()) + '-' +
                             std::to_string(counter.fetch_add(1)) + ".building";
    const int fd = ::open(name.c_str(), O_CREAT | O_EXCL | O_RDWR | O_CLOEXEC, 0644);
    if (fd >= 0) {
      ::close(fd);
      return name;
    }
    if (errno != EEXIST) {
      *status = StatusFromErrno(errno, LNERR_DIRECTORY_NOT_FOUND);
      return {};
    }
  }
  *status = LNERR_IO;
  return {};
}

// Anything under the journal's name of `path`: a journal of another file of that name.
bool JournalBeside(const std::string& path) {
  struct stat st {};
  return ::lstat((path + "-journal").c_str(), &st) == 0 || errno != ENOENT;
}

// The file systems that cannot link a second name to a file.
bool LinkUnsupported(int error) {
  return error == EPERM || error == ENOSYS || error == EOPNOTSUPP || error == EMLINK;
}

// Opens the database just made at `path` (`st` its file), runs `schemaSql` unless null, and
// removes the file again when that fails.
LNSTATUS OpenCreated(const std::string& path, const struct stat& st, const char* schemaSql,
                     const LNCreateFill& fill, std::unique_ptr<LNConnection>* out) {
  std::unique_ptr<LNConnection> connection;
  LNSTATUS status = LNConnection::Attach(path, {st.st_dev, st.st_ino}, true, &connection);
  if (status == LNNOERROR && schemaSql != nullptr) {
    status = connection->Exec("BEGIN IMMEDIATE");
    status = status ? status : connection->Exec(schemaSql);
    status = status ? status : connection->Exec("COMMIT");
  }
  if (status == LNNOERROR) connection->MarkCreated();
  if (status == LNNOERROR && fill) status = fill(&connection);
  if (status != LNNOERROR) {
    connection.reset();
    LNRemoveCreatedDatabase(path);
    return status;
  }
  *out = std::move(connection);
  return LNNOERROR;
}

}  // namespace

void LNRemoveCreatedDatabase(const std::string& path) {
  for (const char* suffix : {"", "-journal", "-wal", "-shm"}) ::unlink((path + suffix).c_str());
}

LNSTATUS LNCreateConnection(const std::string& path, const char* schemaSql,
                            const LNCreateFill& fill, std::unique_ptr<LNConnection>* out) {
  if (JournalBeside(path)) return LNERR_JOURNAL_PENDING;
  LNSTATUS status = LNNOERROR;
  const std::string building = ClaimBuildingName(path, &status);
  if (building.empty()) return status;
  std::unique_ptr<LNConnection> made;
  status = LNCreateConnectionInPlace(building, schemaSql, fill, true, &made);
  made.reset();  // what the fill wrote is committed: a kill after the link leaves it whole
  if (status != LNNOERROR) return status;  // LNCreateConnectionInPlace removed what it made
  int linkError = ::link(building.c_str(), path.c_str()) == 0 ? 0 : errno;
  LNRemoveCreatedDatabase(building);
  if (linkError != 0 && LinkUnsupported(linkError)) {
    return LNCreateConnectionInPlace(path, schemaSql, fill, false, out);
  }
  if (linkError == EEXIST) return LNERR_FILE_EXISTS;
  if (linkError != 0) return StatusFromErrno(linkError, LNERR_DIRECTORY_NOT_FOUND);

  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return LNERR_IO;
  // A journal put there since the first look would be played into the new
  // file by its first read: the name is given up instead.
  if (JournalBeside(path)) {
    ::unlink(path.c_str());
    return LNERR_JOURNAL_PENDING;
  }
  return OpenCreated(path, st, nullptr, nullptr, out);
}

LNSTATUS LNCreateConnectionInPlace(const std::string& path, const char* schemaSql,
                                   const LNCreateFill& fill, bool claimed,
                                   std::unique_ptr<LNConnection>* out) {
  if (!claimed && JournalBeside(path)) return LNERR_JOURNAL_PENDING;
  const int fd = ::open(path.c_str(), O_CREAT | O_RDWR | O_CLOEXEC | (claimed ? 0 : O_EXCL), 0644);
  if (fd < 0) {
    if (errno == EEXIST || errno == EISDIR) return LNERR_FILE_EXISTS;
    return StatusFromErrno(errno, LNERR_DIRECTORY_NOT_FOUND);
  }
  struct stat st {};
  const bool statOk = ::fstat(fd, &st) == 0;
  ::close(fd);
  if (!statOk) {
    LNRemoveCreatedDatabase(path);
    return LNERR_IO;
  }
  return OpenCreated(path, st, schemaSql, fill, out);
}

#include "platform/lcppn/lncreate.h"

#include "platform/lcppn/lnconnection.h"
#include "platform/lcppn/lnfileheader.h"
#include "platform/lcppn/lnopencheck.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace {

using lnopencheck::StatusFromErrno;

int RenameNoReplace(const char* from, const char* to) {
  return ::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE);
}

// The calls that put a built database under its name; tests stand in for file systems
// without them.
std::atomic<LNPlaceCall> g_link{&::link};
std::atomic<LNPlaceCall> g_renameNoReplace{&RenameNoReplace};

// errno of a failed creation -> our status, the reason the path cannot take a file named.
LNSTATUS CreateStatusFromErrno(int error) {
  switch (error) {
    case ENOTDIR: return LNERR_NOT_A_DIRECTORY;
    case ENAMETOOLONG: return LNERR_NAME_TOO_LONG;
    case EROFS: return LNERR_READ_ONLY;
    default: return StatusFromErrno(error, LNERR_DIRECTORY_NOT_FOUND);
  }
}

// The folder of `path`, with its trailing slash; empty for a bare name.
std::string FolderOf(const std::string& path) {
  const std::string::size_type slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// A missing folder on a read-only file system cannot be made: that, not its absence, is
// the reason.
LNSTATUS MissingFolderStatus(const std::string& path) {
  std::string folder = FolderOf(path);
  while (!folder.empty()) {
    folder.pop_back();  // the slash
    const std::string::size_type slash = folder.rfind('/');
    folder = slash == std::string::npos ? std::string(".") : folder.substr(0, slash + 1);
    struct statvfs fs {};
    if (::statvfs(folder.c_str(), &fs) == 0)
      return (fs.f_flag & ST_RDONLY) != 0 ? LNERR_READ_ONLY : LNERR_DIRECTORY_NOT_FOUND;
    if (folder == "." || folder == "/") break;
  }
  return LNERR_DIRECTORY_NOT_FOUND;
}

LNSTATUS StatusOfFailedCreate(int error, const std::string& path) {
  return error == ENOENT ? MissingFolderStatus(path) : CreateStatusFromErrno(error);
}

// A free hidden name in the folder of `path`, claimed with O_EXCL; empty with `status` set
// when the folder cannot take a file.
std::string ClaimBuildingName(const std::string& path, LNSTATUS* status) {
  static std::atomic<unsigned> counter{0};
  const std::string folder = FolderOf(path);
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string name = folder + ".vq-" + std::to_string(::getpid()) + '-' +
                             std::to_string(counter.fetch_add(1)) + ".building";
    const int fd = ::open(name.c_str(), O_CREAT | O_EXCL | O_RDWR | O_CLOEXEC, 0644);
    if (fd >= 0) {
      ::close(fd);
      return name;
    }
    if (errno != EEXIST) {
      *status = StatusOfFailedCreate(errno, path);
      return {};
    }
  }
  *status = LNERR_IO;
  return {};
}

// LNNOERROR when nothing lies under the journal's name of `path`; LNERR_JOURNAL_PENDING
// when something does (a journal of another file of that name); else why the folder
// cannot be looked into (a missing folder shows when the file is claimed).
LNSTATUS JournalBeside(const std::string& path) {
  struct stat st {};
  if (::lstat((path + "-journal").c_str(), &st) == 0) return LNERR_JOURNAL_PENDING;
  if (errno == ENOENT) return LNNOERROR;
  return errno == EACCES ? LNERR_FOLDER_DENIED : CreateStatusFromErrno(errno);
}

// The file systems that cannot link a second name to a file, or rename without replacing.
bool Unsupported(int error) {
  return error == EPERM || error == ENOSYS || error == EOPNOTSUPP || error == EMLINK ||
         error == EINVAL;
}

void RemoveJournals(const std::string& path) {
  for (const char* suffix : {"-journal", "-wal", "-shm"}) ::unlink((path + suffix).c_str());
}

// Puts the whole database `building` under `path`, never over a file there: a second name
// linked where the file system can, else the file moved (without replacing, where the file
// system can say so; else onto the name checked free just before). 0 or the errno.
int PlaceBuilt(const std::string& building, const std::string& path) {
  int error = g_link.load()(building.c_str(), path.c_str()) == 0 ? 0 : errno;
  if (error == 0 || !Unsupported(error)) {
    LNRemoveCreatedDatabase(building);
    return error;
  }
  error = g_renameNoReplace.load()(building.c_str(), path.c_str()) == 0 ? 0 : errno;
  if (error != 0 && Unsupported(error)) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0) {
      error = EEXIST;
    } else if (errno != ENOENT) {
      error = errno;
    } else {
      error = ::rename(building.c_str(), path.c_str()) == 0 ? 0 : errno;
    }
  }
  if (error != 0) LNRemoveCreatedDatabase(building);
  RemoveJournals(building);
  return error;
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

// Writes the schema into the empty file `path` this process claimed, and fills it.
LNSTATUS FillClaimed(const std::string& path, const char* schemaSql, const LNCreateFill& fill,
                     std::unique_ptr<LNConnection>* out) {
  const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) {
    const int error = errno;
    LNRemoveCreatedDatabase(path);
    return CreateStatusFromErrno(error);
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

// Gives the closed database `path` its identity (lnfileheader::kIdentityOffset).
LNSTATUS WriteIdentity(const std::string& path) {
  unsigned char identity[lnfileheader::kIdentitySize] = {};
  if (::getrandom(identity, sizeof identity, 0) != static_cast<ssize_t>(sizeof identity))
    return LNERR_IO;
  const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) return LNERR_IO;
  const bool written = ::pwrite(fd, identity, sizeof identity, lnfileheader::kIdentityOffset) ==
                       static_cast<ssize_t>(sizeof identity);
  return ::close(fd) == 0 && written ? LNNOERROR : LNERR_IO;
}

}  // namespace

void LNSetPlaceCallsForTest(LNPlaceCall link, LNPlaceCall renameNoReplace) {
  g_link.store(link != nullptr ? link : &::link);
  g_renameNoReplace.store(renameNoReplace != nullptr ? renameNoReplace : &RenameNoReplace);
}

void LNRemoveCreatedDatabase(const std::string& path) {
  for (const char* suffix : {"", "-journal", "-wal", "-shm"}) ::unlink((path + suffix).c_str());
}

LNSTATUS LNCreateConnection(const std::string& path, const char* schemaSql,
                            const LNCreateFill& fill, std::unique_ptr<LNConnection>* out) {
  if (LNSTATUS status = JournalBeside(path)) return status;
  LNSTATUS status = LNNOERROR;
  const std::string building = ClaimBuildingName(path, &status);
  if (building.empty()) return status;
  std::unique_ptr<LNConnection> made;
  status = FillClaimed(building, schemaSql, fill, &made);
  made.reset();  // what the fill wrote is committed: a kill after it is placed leaves it whole
  if (status != LNNOERROR) return status;  // FillClaimed removed what it made
  if (status = WriteIdentity(building); status != LNNOERROR) {
    LNRemoveCreatedDatabase(building);
    return status;
  }
  const int placeError = PlaceBuilt(building, path);
  if (placeError == EEXIST) return LNERR_FILE_EXISTS;
  if (placeError != 0) return StatusOfFailedCreate(placeError, path);

  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return LNERR_IO;
  // A journal put there since the first look would be played into the new
  // file by its first read: the name is given up instead.
  if (JournalBeside(path) != LNNOERROR) {
    ::unlink(path.c_str());
    return LNERR_JOURNAL_PENDING;
  }
  return OpenCreated(path, st, nullptr, nullptr, out);
}

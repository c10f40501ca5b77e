/*
 * Puts three functions in place of the write calls of SQLite's default file layer. Each asks
 * Refuse whether the descriptor is the armed file, then either fails with ENOSPC or passes the
 * call to the saved original. The armed file is known by device and inode, since a write call sees
 * a descriptor and no path. FailNextWrite arms it, and the first matching write disarms it and is
 * counted.
 */
#include "tests/engine/write_failure.h"

#include <QFile>

#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <mutex>

namespace {

using WriteCall = ssize_t (*)(int, const void*, size_t);
using PwriteCall = ssize_t (*)(int, const void*, size_t, off_t);

// The mutex guards the armed flag together with the device and inode; the counter is atomic so
// that Refused can read it without the lock.
struct Armed {
  std::mutex mutex;
  bool armed = false;
  dev_t device = 0;
  ino_t inode = 0;
  std::atomic<int> refused{0};
};
Armed g_armed;

WriteCall g_write = nullptr;
PwriteCall g_pwrite = nullptr;
PwriteCall g_pwrite64 = nullptr;

// True (and disarmed) when `fd` is the armed file.
bool Refuse(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return false;
  // The check and the disarming share one lock, so of two threads writing at once just one is
  // refused.
  std::lock_guard lock(g_armed.mutex);
  if (!g_armed.armed || st.st_dev != g_armed.device || st.st_ino != g_armed.inode) return false;
  g_armed.armed = false;
  ++g_armed.refused;
  return true;
}

ssize_t Write(int fd, const void* data, size_t size) {
  if (Refuse(fd)) {
    errno = ENOSPC;
    return -1;
  }
  return g_write(fd, data, size);
}

ssize_t Pwrite(int fd, const void* data, size_t size, off_t offset) {
  if (Refuse(fd)) {
    errno = ENOSPC;
    return -1;
  }
  return g_pwrite(fd, data, size, offset);
}

ssize_t Pwrite64(int fd, const void* data, size_t size, off_t offset) {
  if (Refuse(fd)) {
    errno = ENOSPC;
    return -1;
  }
  return g_pwrite64(fd, data, size, offset);
}

// Puts `replacement` in place of the file layer's call `name`, keeping the original in `original`.
template <class Call>
void Replace(sqlite3_vfs* vfs, const char* name, Call replacement, Call& original) {
  const sqlite3_syscall_ptr current = vfs->xGetSystemCall(vfs, name);
  // A call this SQLite build lacks is left alone: its original stays null, but then its
  // replacement is not installed either.
  if (current == nullptr) return;
  original = reinterpret_cast<Call>(current);
  vfs->xSetSystemCall(vfs, name, reinterpret_cast<sqlite3_syscall_ptr>(replacement));
}

}  // namespace

WriteFailure::WriteFailure() {
  sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
  Replace(vfs, "write", &Write, g_write);
  Replace(vfs, "pwrite", &Pwrite, g_pwrite);
  Replace(vfs, "pwrite64", &Pwrite64, g_pwrite64);
}

WriteFailure::~WriteFailure() {
  sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
  vfs->xSetSystemCall(vfs, nullptr, nullptr);  // every call back to its default
  std::lock_guard lock(g_armed.mutex);
  g_armed.armed = false;
  g_armed.refused = 0;
}

bool WriteFailure::FailNextWrite(const QString& path) {
  struct stat st {};
  // The file must already exist, as its inode is read now. Arming a second file replaces the
  // first.
  if (::stat(QFile::encodeName(path).constData(), &st) != 0) return false;
  std::lock_guard lock(g_armed.mutex);
  g_armed.armed = true;
  g_armed.device = st.st_dev;
  g_armed.inode = st.st_ino;
  return true;
}

int WriteFailure::Refused() const { return g_armed.refused.load(); }

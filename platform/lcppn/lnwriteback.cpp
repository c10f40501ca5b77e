#include "platform/lcppn/lnwriteback.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

void LNWriteback::Start(const std::string& path, const LNFileIdentity& identity) {
  if (fd_ >= 0) return;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;  // no early writeback: Close still syncs the file
  struct stat st {};
  fd_ = fd;
  off_ = ::fstat(fd, &st) != 0 || LNFileIdentity{st.st_dev, st.st_ino} != identity;
}

void LNWriteback::Flush() {
  if (fd_ < 0 || off_) return;
#ifdef __linux__
  // A hint to start writing early; Close syncs and reports what fails.
  ::sync_file_range(fd_, 0, 0, SYNC_FILE_RANGE_WRITE);
#endif
}

void LNWriteback::Stop() {
  if (fd_ >= 0) ::close(fd_);  // read-only: nothing to lose on close
  fd_ = -1;
}

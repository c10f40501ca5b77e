/*
 * Positioned reads through a POSIX descriptor, reported to any logs alive on the same thread. The
 * logs form a stack headed by `readLog`: a constructor pushes, a destructor pops, so they must be
 * destroyed in reverse order on the thread that made them. ReadAt tells the innermost log, which
 * passes the read outwards.
 */
#include "platform/odsfile/ods_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace vq::ods {
namespace {

thread_local OdsReadLog* readLog = nullptr;

}  // namespace

OdsReadLog::OdsReadLog() : outer_(readLog) { readLog = this; }

OdsReadLog::~OdsReadLog() { readLog = outer_; }

void OdsReadLog::Note(uint64_t offset, std::size_t size) {
  reads_.emplace_back(offset, size);
  if (outer_) outer_->Note(offset, size);
}

uint64_t OdsReadLog::BytesRead() const {
  uint64_t total = 0;
  for (const auto& read : reads_) total += read.second;
  return total;
}

uint64_t OdsReadLog::BytesReadAgain() const {
  // Sorts a copy, so Reads() keeps its order. Reads of 100 bytes at 0 and at 50 give 50 bytes read
  // again.
  auto reads = reads_;
  std::sort(reads.begin(), reads.end());
  uint64_t again = 0;
  uint64_t end = 0;  // of the bytes read so far, in offset order
  for (const auto& [offset, size] : reads) {
    if (offset < end) again += std::min<uint64_t>(end - offset, size);
    end = std::max<uint64_t>(end, offset + size);
  }
  return again;
}

// O_NONBLOCK keeps the open from waiting on a FIFO without a writer.
ReadOnlyFile::ReadOnlyFile(const std::string& path)
    : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK)) {}

ReadOnlyFile::~ReadOnlyFile() {
  if (fd_ >= 0) ::close(fd_);
}

bool ReadOnlyFile::IsRegular(uint64_t* size) const {
  struct stat st {};
  if (fd_ < 0 || ::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) return false;
  *size = static_cast<uint64_t>(st.st_size);
  return true;
}

std::size_t ReadOnlyFile::ReadAt(uint64_t offset, unsigned char* buffer, std::size_t size) const {
  if (readLog && fd_ >= 0 && size > 0) readLog->Note(offset, size);
  std::size_t done = 0;
  while (fd_ >= 0 && done < size) {
    const ssize_t n = ::pread(fd_, buffer + done, size - done, static_cast<off_t>(offset + done));
    if (n < 0 && errno == EINTR) continue;
    // End of file or an error ends the loop, and the caller sees a count below `size`.
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  return done;
}

}  // namespace vq::ods

#include "platform/odsfile/ods_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace vq::ods {
namespace {

// Closes the descriptor on every path out.
class ReadOnlyFd {
 public:
  explicit ReadOnlyFd(const std::string& path)
      : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK)) {}
  ~ReadOnlyFd() {
    if (fd_ >= 0) ::close(fd_);
  }
  ReadOnlyFd(const ReadOnlyFd&) = delete;
  ReadOnlyFd& operator=(const ReadOnlyFd&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

// Reads up to `size` bytes at `offset`; returns how many were read.
std::size_t ReadAt(int fd, uint64_t offset, unsigned char* buffer, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = ::pread(fd, buffer + done, size - done, static_cast<off_t>(offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  return done;
}

bool OpenRegular(const ReadOnlyFd& fd, uint64_t* size) {
  struct stat st {};
  if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  *size = static_cast<uint64_t>(st.st_size);
  return true;
}

}  // namespace

bool IsOdsFile(const std::string& path) {
  ReadOnlyFd fd(path);
  uint64_t size = 0;
  if (!OpenRegular(fd, &size)) return false;
  unsigned char start[kOdsSignatureBytes];
  return ReadAt(fd.get(), 0, start, sizeof start) == sizeof start && LooksLikeOdsFile(start);
}

OdsRefusal ReadOdsFile(const std::string& path, OdsFile* file) {
  *file = OdsFile();
  ReadOnlyFd fd(path);
  if (!OpenRegular(fd, &file->fileSize)) return ODS_CANNOT_OPEN;
  unsigned char start[kOdsSignatureBytes];
  const std::size_t got = ReadAt(fd.get(), 0, start, sizeof start);
  if (got < sizeof start) return got == 0 ? ODS_NOT_NOTES_FORMAT : ODS_HEADER_CUT;
  if (!LooksLikeOdsFile(start)) return ODS_NOT_NOTES_FORMAT;

  // The header size is one of the few known ones, so this buffer stays small.
  const uint32_t headerSize = static_cast<uint32_t>(start[2]) | (start[3] << 8) | (start[4] << 16) |
                              (static_cast<uint32_t>(start[5]) << 24);
  std::vector<unsigned char> header(headerSize);
  const std::size_t read = ReadAt(fd.get(), 0, header.data(), header.size());
  header.resize(read);
  const OdsRefusal refusal = ParseOdsHeader(header, &file->header);
  if (refusal != ODS_READ_OK) return refusal;
  if (file->fileSize < file->header.recordedFileSize) return ODS_FILE_CUT;
  return ODS_READ_OK;
}

}  // namespace vq::ods

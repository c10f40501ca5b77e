#include "platform/lcppn/lnrecovercheck.h"

#include "platform/lcppn/lnfileheader.h"
#include "platform/lcppn/lnopencheck.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace lnrecovercheck {

namespace {

// SQLite's lock bytes of a database file (its pending, reserved and shared bytes).
constexpr off_t kLockFirst = 0x40000000;
constexpr off_t kLockBytes = 512;
constexpr unsigned char kJournalMagic[8] = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};
constexpr std::size_t kJournalHeader = 28;

std::uint32_t BigEndian32(const unsigned char* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
         p[3];
}

struct FileBytes {
  struct stat st {};
  std::vector<unsigned char> bytes;
};

// The whole file for a journal; the first `limit` bytes otherwise.
LNSTATUS ReadFile(const std::string& path, std::size_t limit, FileBytes* file, int* fd = nullptr) {
  const int opened = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (opened < 0) return lnopencheck::StatusFromErrno(errno, LNERR_FILE_NOT_FOUND);
  LNSTATUS status = LNNOERROR;
  if (::fstat(opened, &file->st) != 0 || !S_ISREG(file->st.st_mode)) {
    status = LNERR_NOT_A_DATABASE;
  } else {
    const auto size = static_cast<std::size_t>(file->st.st_size);
    file->bytes.resize(limit == 0 ? size : std::min(size, limit));
    if (::pread(opened, file->bytes.data(), file->bytes.size(), 0) !=
        static_cast<ssize_t>(file->bytes.size())) {
      status = LNERR_IO;
    }
  }
  if (fd != nullptr && status == LNNOERROR) {
    *fd = opened;
  } else {
    ::close(opened);
  }
  return status;
}

// Another process holds one of SQLite's locks on the file.
bool LockedElsewhere(int fd) {
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  lock.l_start = kLockFirst;
  lock.l_len = kLockBytes;
  return ::fcntl(fd, F_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
}

// Another process (of those this one may look at) has one of the files open.
bool OpenElsewhere(const std::vector<struct stat>& files) {
  DIR* proc = ::opendir("/proc");
  if (proc == nullptr) return false;
  const std::string self = std::to_string(::getpid());
  bool found = false;
  while (!found) {
    const dirent* process = ::readdir(proc);
    if (process == nullptr) break;
    const std::string pid = process->d_name;
    if (pid.empty() || pid.find_first_not_of("0123456789") != std::string::npos || pid == self)
      continue;
    const std::string fdDir = "/proc/" + pid + "/fd";
    DIR* fds = ::opendir(fdDir.c_str());
    if (fds == nullptr) continue;
    while (const dirent* entry = ::readdir(fds)) {
      struct stat st {};
      if (entry->d_name[0] == '.' || ::stat((fdDir + '/' + entry->d_name).c_str(), &st) != 0)
        continue;
      for (const struct stat& file : files) {
        if (st.st_dev == file.st_dev && st.st_ino == file.st_ino) found = true;
      }
      if (found) break;
    }
    ::closedir(fds);
  }
  ::closedir(proc);
  return found;
}

// What the journal says of the file: the original of page 1 (its checksum
// verified; null when the journal holds none) and whether some other page it
// keeps is still as the file holds it.
struct JournalView {
  const unsigned char* firstPage = nullptr;
  bool otherPageUnchanged = false;
  std::uint32_t wholeRecords = 0;  // pages it keeps whole: none, and it restores nothing
};

JournalView ReadJournal(const std::vector<unsigned char>& journal, std::uint32_t pageSize, int fd,
                        std::int64_t fileSize) {
  JournalView view;
  std::vector<unsigned char> current(pageSize);
  std::size_t header = 0;
  while (header + kJournalHeader <= journal.size()) {
    const unsigned char* h = journal.data() + header;
    if (std::memcmp(h, kJournalMagic, sizeof kJournalMagic) != 0) break;
    const std::uint32_t records = BigEndian32(h + 8);
    const std::uint32_t nonce = BigEndian32(h + 12);
    const std::uint32_t sector = BigEndian32(h + 20);
    if (BigEndian32(h + 24) != pageSize || sector < 512 || sector > 65536 ||
        (sector & (sector - 1)) != 0)
      break;
    const std::size_t recordSize = pageSize + 8;
    std::size_t at = header + sector;
    for (std::uint32_t n = 0;
         (records == 0xffffffff || n < records) && at + recordSize <= journal.size(); ++n) {
      const std::uint32_t number = BigEndian32(journal.data() + at);
      const unsigned char* page = journal.data() + at + 4;
      at += recordSize;
      std::uint32_t sum = nonce;
      for (std::int64_t i = pageSize - 200; i > 0; i -= 200) sum += page[i];
      if (sum != BigEndian32(page + pageSize)) return view;  // the end of what was written whole
      ++view.wholeRecords;
      if (number == 1) {
        view.firstPage = page;
      } else if (!view.otherPageUnchanged && number > 1 &&
                 std::int64_t{number} * pageSize <= fileSize &&
                 ::pread(fd, current.data(), pageSize, off_t{number - 1} * pageSize) ==
                     static_cast<ssize_t>(pageSize)) {
        view.otherPageUnchanged = std::memcmp(page, current.data(), pageSize) == 0;
      }
    }
    if (records == 0xffffffff || records == 0) break;
    header = (at + sector - 1) / sector * sector;
  }
  return view;
}

LNSTATUS Judge(const std::string& path, const FileBytes& file, int fd) {
  std::vector<unsigned char> header(file.bytes);
  header.resize(std::max<std::size_t>(header.size(), lnfileheader::kSize), 0);
  if (LNSTATUS status = lnfileheader::Check(header.data(), file.st.st_size, true)) return status;

  FileBytes journal;
  if (LNSTATUS read = ReadFile(path + "-journal", 0, &journal))
    return read == LNERR_FILE_NOT_FOUND ? LNNOERROR : read;
  if (LockedElsewhere(fd) || OpenElsewhere({file.st, journal.st})) return LNERR_IN_USE;

  std::uint32_t pageSize = (std::uint32_t{header[16]} << 8) | header[17];
  if (pageSize == 1) pageSize = 65536;
  if (file.bytes.size() < pageSize) return LNERR_JOURNAL_FOREIGN;
  const JournalView view = ReadJournal(journal.bytes, pageSize, fd, file.st.st_size);
  // A writer killed after the journal's header and before its first whole
  // page had changed nothing in the file (a page is written there only once
  // its original is in the journal). Playing it back only cuts the file to
  // the size the header records: harmless when that is the file's size.
  if (view.wholeRecords == 0) {
    if (journal.bytes.size() < kJournalHeader) return LNERR_JOURNAL_FOREIGN;
    const std::int64_t recorded = std::int64_t{BigEndian32(journal.bytes.data() + 16)} * pageSize;
    return recorded == file.st.st_size ? LNNOERROR : LNERR_JOURNAL_FOREIGN;
  }
  // A transaction that neither grew the file nor changed its free pages
  // leaves page 1 out: a page the journal keeps that is still as the file
  // holds it shows it was written here.
  const unsigned char* original = view.firstPage;
  if (original == nullptr) return view.otherPageUnchanged ? LNNOERROR : LNERR_JOURNAL_FOREIGN;
  const std::int64_t originalSize = std::int64_t{BigEndian32(journal.bytes.data() + 16)} * pageSize;
  if (lnfileheader::Check(original, originalSize, true) != LNNOERROR) return LNERR_JOURNAL_FOREIGN;
  // A file of ours made with its identity: page 1 as the journal keeps it carries the same,
  // whatever the transaction changed (a journal cut at its commit holds no page as the file
  // has it now).
  const unsigned char* identity = file.bytes.data() + lnfileheader::kIdentityOffset;
  const bool hasIdentity = std::any_of(identity, identity + lnfileheader::kIdentitySize,
                                       [](unsigned char byte) { return byte != 0; });
  if (hasIdentity) {
    return std::memcmp(original + lnfileheader::kIdentityOffset, identity,
                       lnfileheader::kIdentitySize) == 0
               ? LNNOERROR
               : LNERR_JOURNAL_FOREIGN;
  }
  // Page 1 carries the schema, which our writes never change, and the change
  // counter, which the transaction the journal undoes raised by one when it
  // wrote page 1, or (locked exclusively, after its first transaction) left
  // as it was. Page 1 as the journal keeps it, a raised counter or another
  // page still as the journal keeps it show the journal was written here.
  const unsigned char* current = file.bytes.data();
  const std::uint32_t counter = BigEndian32(original + 24);
  const std::uint32_t fileCounter = BigEndian32(current + 24);
  const bool sameSchema = std::memcmp(original + lnfileheader::kSize, current + lnfileheader::kSize,
                                      pageSize - lnfileheader::kSize) == 0;
  if (!sameSchema || (fileCounter != counter && fileCounter != counter + 1))
    return LNERR_JOURNAL_FOREIGN;
  const bool untouched = std::memcmp(original, current, pageSize) == 0;
  return untouched || fileCounter == counter + 1 || view.otherPageUnchanged ? LNNOERROR
                                                                            : LNERR_JOURNAL_FOREIGN;
}

}  // namespace

bool InUseElsewhere(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  const bool inUse = ::fstat(fd, &st) == 0 && (LockedElsewhere(fd) || OpenElsewhere({st}));
  ::close(fd);
  return inUse;
}

LNSTATUS Check(const std::string& path) {
  FileBytes file;
  int fd = -1;
  if (LNSTATUS status = ReadFile(path, 65536, &file, &fd)) return status;
  const LNSTATUS status = Judge(path, file, fd);
  ::close(fd);
  return status;
}

}  // namespace lnrecovercheck

// Reading a file in Notes' own format: a descriptor opened read-only (never for writing,
// closed with its owner) and little-endian values from bytes the caller has bounds-checked.
// A ReadOnlyFile is used on one thread at a time; an OdsReadLog sees the reads of its own
// thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace vq::ods {

class ReadOnlyFile {
 public:
  explicit ReadOnlyFile(const std::string& path);
  ~ReadOnlyFile();
  ReadOnlyFile(const ReadOnlyFile&) = delete;
  ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

  // Whether it opened a regular file; `size` its size then.
  bool IsRegular(uint64_t* size) const;
  // Reads up to `size` bytes at `offset`; returns how many were read.
  std::size_t ReadAt(uint64_t offset, unsigned char* buffer, std::size_t size) const;

 private:
  int fd_;
};

// While it lives, every read a ReadOnlyFile makes on this thread is noted here (offset,
// bytes asked for), in order; logs nest. Shows what a reader reads, and how often.
class OdsReadLog {
 public:
  OdsReadLog();
  ~OdsReadLog();
  OdsReadLog(const OdsReadLog&) = delete;
  OdsReadLog& operator=(const OdsReadLog&) = delete;

  const std::vector<std::pair<uint64_t, std::size_t>>& Reads() const { return reads_; }
  void Note(uint64_t offset, std::size_t size);
  // Bytes asked for in all, and how many of them had been asked for before.
  uint64_t BytesRead() const;
  uint64_t BytesReadAgain() const;

 private:
  OdsReadLog* outer_;
  std::vector<std::pair<uint64_t, std::size_t>> reads_;
};

inline uint16_t ReadU16(const unsigned char* b) {
  return static_cast<uint16_t>(b[0] | (b[1] << 8));
}

inline uint32_t ReadU32(const unsigned char* b) {
  return static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8) |
         (static_cast<uint32_t>(b[2]) << 16) | (static_cast<uint32_t>(b[3]) << 24);
}

}  // namespace vq::ods

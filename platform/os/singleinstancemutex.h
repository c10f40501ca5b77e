// A named mutex between the processes of one user: an exclusive lock on the file named after
// it in the user's runtime folder ($XDG_RUNTIME_DIR, otherwise a private folder under /tmp),
// held from construction until destruction. The kernel drops the lock with the process,
// however the process ends, so a crashed holder leaves no stale mutex; the file itself stays.
#pragma once

#include <QString>

namespace vq::os {

class SingleInstanceMutex {
 public:
  explicit SingleInstanceMutex(const QString& name);
  ~SingleInstanceMutex();
  SingleInstanceMutex(const SingleInstanceMutex&) = delete;
  SingleInstanceMutex& operator=(const SingleInstanceMutex&) = delete;

  // Another holder had the name when this object was made; this one holds nothing then.
  bool alreadyExists() const { return alreadyExists_; }
  // This object holds the lock. False as well when the lock file could not be made, which,
  // like a failed creation of a mutex, does not count as another instance.
  bool isHeld() const { return fd_ >= 0; }

  // The file that stands for the mutex `name`; empty when no safe runtime folder exists.
  static QString lockFilePath(const QString& name);

 private:
  int fd_ = -1;
  bool alreadyExists_ = false;
};

}  // namespace vq::os

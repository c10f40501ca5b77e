// Another program's hold on a database: a writer's lock on the byte a reader must lock first,
// so every open or read of the file waits for it. Released when the object goes.
#pragma once

#include <QFile>
#include <QString>

#include <fcntl.h>
#include <unistd.h>

class HeldLock {
 public:
  explicit HeldLock(const QString& path)
      : fd_(::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC)) {
    struct flock pending {};
    pending.l_type = F_WRLCK;
    pending.l_whence = SEEK_SET;
    pending.l_start = 0x40000000;
    pending.l_len = 1;
    held_ = fd_ >= 0 && ::fcntl(fd_, F_SETLK, &pending) == 0;
  }
  ~HeldLock() { Release(); }
  HeldLock(const HeldLock&) = delete;
  HeldLock& operator=(const HeldLock&) = delete;

  bool Held() const { return held_; }
  void Release() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    held_ = false;
  }

 private:
  int fd_ = -1;
  bool held_ = false;
};

#include "platform/os/singleinstancemutex.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vq::os {
namespace {

// /tmp is shared with every user: the folder must be ours, a real folder and private,
// or another user could hold our mutex or make us write through a link of theirs.
QString privateTempFolder() {
  const uid_t uid = ::getuid();
  const QString dir = QStringLiteral("/tmp/VelmoraQuendra-%1").arg(uid);
  const QByteArray path = QFile::encodeName(dir);
  if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST) return {};
  struct stat info {};
  if (::lstat(path.constData(), &info) != 0) return {};
  if (!S_ISDIR(info.st_mode) || info.st_uid != uid || (info.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
    return {};
  }
  return dir;
}

QString runtimeFolder() {
  const QString dir = qEnvironmentVariable("XDG_RUNTIME_DIR");
  if (QDir::isAbsolutePath(dir) && QDir(dir).exists()) return dir;
  return privateTempFolder();
}

}  // namespace

QString SingleInstanceMutex::lockFilePath(const QString& name) {
  const QString folder = runtimeFolder();
  if (folder.isEmpty()) return {};
  QString fileName = name;
  fileName.replace(u'/', u'_');
  return folder + u'/' + fileName + QStringLiteral(".lock");
}

SingleInstanceMutex::SingleInstanceMutex(const QString& name) {
  const QString file = lockFilePath(name);
  if (file.isEmpty()) return;
  // Close-on-exec: a program we start must not keep holding our mutex after we end.
  const int fd = ::open(QFile::encodeName(file).constData(),
                        O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return;
  int locked = 0;
  do {
    locked = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (locked != 0 && errno == EINTR);
  if (locked != 0) {
    alreadyExists_ = errno == EWOULDBLOCK;
    ::close(fd);
    return;
  }
  fd_ = fd;
}

SingleInstanceMutex::~SingleInstanceMutex() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace vq::os

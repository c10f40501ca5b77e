/*
 * Answers questions about paths, sizes and free room through POSIX calls, giving -1 for an empty
 * path or a failed call.
 */
#include "manager/engine/file_system.h"

#include "platform/os/executablepath.h"

#include <QFile>

#include <sys/stat.h>
#include <sys/statvfs.h>

QString GetAppDirectory() { return vq::os::executableDirectory(); }

QString SampleDatabasePath() { return GetAppDirectory() + QStringLiteral("/VelmoraSample.nsf"); }

std::int64_t GetFileSize64(const QString& path) {
  if (path.isEmpty()) return -1;
  struct stat info {};
  // stat follows symbolic links, so the size is that of the file linked to.
  if (stat(QFile::encodeName(path).constData(), &info) != 0) return -1;
  return S_ISDIR(info.st_mode) ? 0 : static_cast<std::int64_t>(info.st_size);
}

std::int64_t GetFreeSpace64(const QString& path) {
  struct statvfs info {};
  if (path.isEmpty() || statvfs(QFile::encodeName(path).constData(), &info) != 0) return -1;
  // Widened before multiplying, so the product is formed in 64 bits; f_bavail counts blocks of
  // f_frsize bytes.
  return static_cast<std::int64_t>(info.f_bavail) * static_cast<std::int64_t>(info.f_frsize);
}

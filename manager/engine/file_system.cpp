#include "manager/engine/file_system.h"

#include <QCoreApplication>
#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

#include <array>

namespace {

QString WithoutTrailingSlashes(QString path) {
  while (path.endsWith(u'/')) path.chop(1);
  return path;
}

}  // namespace

QString GetAppDirectory() {
  if (QCoreApplication::instance() != nullptr)
    return WithoutTrailingSlashes(QCoreApplication::applicationDirPath());

  std::array<char, 4096> buffer{};
  const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size());
  if (length <= 0 || static_cast<std::size_t>(length) >= buffer.size()) return {};
  const QString exe = QFile::decodeName(QByteArray(buffer.data(), static_cast<qsizetype>(length)));
  const qsizetype slash = exe.lastIndexOf(u'/');
  return slash < 0 ? QString() : WithoutTrailingSlashes(exe.left(slash));
}

std::int64_t GetFileSize64(const QString& path) {
  if (path.isEmpty()) return -1;
  struct stat info {};
  if (stat(QFile::encodeName(path).constData(), &info) != 0) return -1;
  return S_ISDIR(info.st_mode) ? 0 : static_cast<std::int64_t>(info.st_size);
}

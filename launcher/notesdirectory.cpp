#include "launcher/notesdirectory.h"

#include "platform/os/registrykey.h"

#include <span>

using vq::os::RegistryKey;
using vq::os::RegistryRoot;
using vq::os::RegStatus;

QString AcceptNotesPath(const QString& value) {
  const QString path = value.trimmed();
  if (!path.startsWith(u'/') || path == QLatin1String("/")) return {};
  return path;
}

QString NotesPathOfKey(const QString& keyPath) {
  // Reading needs no more than read access; asking for more would fail on a hive the
  // user may not write.
  RegistryKey key;
  if (key.open(RegistryRoot::LocalMachine, keyPath, RegistryKey::Access::Read) !=
      RegStatus::Success) {
    return {};
  }
  std::array<char16_t, 130> buffer{};  // 260 bytes: 129 code units and the terminator
  std::size_t size = sizeof buffer;
  // Whatever the query reports, only a value that fitted is in the zero-filled buffer:
  // a missing or longer value reads as empty.
  key.queryValue(kNotesPathValue, std::as_writable_bytes(std::span(buffer)), &size);
  key.close();
  buffer.back() = u'\0';
  return AcceptNotesPath(QString::fromUtf16(buffer.data()));
}

QString LookUpNotesDirectory() {
  for (const QString& keyPath : kNotesKeys) {
    QString path = NotesPathOfKey(keyPath);
    if (!path.isEmpty()) return path;
  }
  return {};
}

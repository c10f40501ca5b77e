// Keys of the two registry hives, HKEY_LOCAL_MACHINE and HKEY_CURRENT_USER, each an INI
// file (see RegistryHive). The hives lie in the system's and the user's configuration
// folders, or both in the folder named by VQ_REGISTRY_DIR when that variable is set.
//
// A RegistryKey is open on one existing key with read or read-write access. Every query
// reads the hive file afresh, so it sees what other processes wrote; every change rewrites
// the whole file through a temporary file and a rename, so a reader never sees half a hive.
#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>
#include <span>

namespace vq::os {

enum class RegistryRoot { LocalMachine, CurrentUser };

enum class RegStatus {
  Success,
  NotFound,         // no such hive, key or value
  MoreData,         // the value does not fit the caller's buffer; the buffer is untouched
  AccessDenied,     // the hive cannot be read, or written with read-write access
  InvalidArgument,  // a name or data the hive cannot store, or a key that is not open
  IoError,
};

// The file of a hive: $VQ_REGISTRY_DIR/HKEY_LOCAL_MACHINE.ini and .../HKEY_CURRENT_USER.ini,
// otherwise the first of $XDG_CONFIG_DIRS (/etc/xdg) and $XDG_CONFIG_HOME (~/.config), each
// with VelmoraQuendra/ and the same file name.
QString registryHivePath(RegistryRoot root);

class RegistryKey {
 public:
  enum class Access { Read, ReadWrite };

  RegistryKey() = default;

  // Opens an existing key. Read-write access is refused when the hive cannot be rewritten.
  RegStatus open(RegistryRoot root, const QString& keyPath, Access access);
  // Opens a key with read-write access, adding it to the hive (and the hive to the disk)
  // when missing.
  RegStatus create(RegistryRoot root, const QString& keyPath);
  void close();
  bool isOpen() const { return open_; }

  // A text value as UTF-16 code units with a terminating zero. `*size` receives the bytes
  // the value takes, also when it does not fit.
  RegStatus queryValue(const QString& name, std::span<std::byte> buffer, std::size_t* size) const;
  RegStatus queryString(const QString& name, QString* data) const;
  // An integer value, stored as decimal text; text that is no such number is NotFound.
  RegStatus queryInt(const QString& name, std::uint32_t* data) const;

  RegStatus setString(const QString& name, const QString& data);
  RegStatus setInt(const QString& name, std::uint32_t data);

 private:
  RegStatus read(QString* data, const QString& name) const;

  QString file_;
  QString keyPath_;
  Access access_ = Access::Read;
  bool open_ = false;
};

}  // namespace vq::os

/*
 * Maps each root to an INI file and carries out every key operation on a freshly loaded copy of
 * it. Opening or creating a key checks it and then stores just the file path, key path and access;
 * no file stays open and no hive is kept between calls. The queries all go through read(), and
 * both setters go through setString() to rewriteHive(), which loads, changes and saves the whole
 * hive.
 */
#include "platform/os/registrykey.h"

#include "platform/os/registryhive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <unistd.h>

#include <cstring>

namespace vq::os {
namespace {

constexpr char kRegistryDirVariable[] = "VQ_REGISTRY_DIR";

QString hiveFileName(RegistryRoot root) {
  return root == RegistryRoot::LocalMachine ? QStringLiteral("HKEY_LOCAL_MACHINE.ini")
                                            : QStringLiteral("HKEY_CURRENT_USER.ini");
}

// Relative entries are ignored, as the XDG rules ask.
QString systemConfigDirectory() {
  const QStringList dirs = qEnvironmentVariable("XDG_CONFIG_DIRS").split(u':', Qt::SkipEmptyParts);
  for (const QString& dir : dirs) {
    if (QDir::isAbsolutePath(dir)) return dir;
  }
  return QStringLiteral("/etc/xdg");
}

// An unset, empty or relative XDG_CONFIG_HOME is not an absolute path, so each of them leads to
// ~/.config.
QString userConfigDirectory() {
  const QString dir = qEnvironmentVariable("XDG_CONFIG_HOME");
  return QDir::isAbsolutePath(dir) ? dir : QDir::homePath() + QStringLiteral("/.config");
}

bool isWritable(const QString& path) {
  return ::access(QFile::encodeName(path).constData(), W_OK) == 0;
}

// A hive is rewritten by a rename in its folder, which must therefore be writable (or
// creatable); an existing hive file that is read-only refuses writing as well.
bool canRewrite(const QString& file) {
  // Needs its own test, because a rename can replace even a read-only file when the folder is
  // writable.
  if (QFileInfo::exists(file) && !isWritable(file)) return false;
  QFileInfo dir(QFileInfo(file).absolutePath());
  while (!dir.exists() && !dir.isRoot()) dir = QFileInfo(dir.absolutePath());
  // The folder tested is the nearest one that exists: if only ~/.config is there, it decides
  // whether the missing subfolder could be created. isDir() turns down a plain file in the
  // folder's place.
  return dir.isDir() && isWritable(dir.absoluteFilePath());
}

// `*hive` is assigned only on success. A missing file has its own status so that writers can start
// from an empty hive.
RegStatus loadHive(const QString& file, RegistryHive* hive) {
  QFile in(file);
  if (!in.exists()) return RegStatus::NotFound;
  if (!in.open(QIODevice::ReadOnly)) {
    return in.error() == QFileDevice::PermissionsError ? RegStatus::AccessDenied
                                                       : RegStatus::IoError;
  }
  *hive = RegistryHive::fromText(in.readAll());
  return RegStatus::Success;
}

RegStatus saveHive(const QString& file, const RegistryHive& hive) {
  // mkpath also succeeds when the folder already exists; any failure is reported as AccessDenied.
  if (!QDir().mkpath(QFileInfo(file).absolutePath())) return RegStatus::AccessDenied;
  QSaveFile out(file);
  if (!out.open(QIODevice::WriteOnly)) {
    return out.error() == QFileDevice::PermissionsError ? RegStatus::AccessDenied
                                                        : RegStatus::IoError;
  }
  const QByteArray text = hive.toText();
  // The old file is replaced only by commit(), so a short write returns with the previous hive
  // still in place.
  if (out.write(text) != text.size() || !out.commit()) return RegStatus::IoError;
  return RegStatus::Success;
}

// Applies `change` to the hive on disk; a missing hive starts empty.
template <typename Change>
RegStatus rewriteHive(const QString& file, Change change) {
  RegistryHive hive;
  const RegStatus loaded = loadHive(file, &hive);
  // Any other load error must stop here: going on would save a nearly empty hive over a file that
  // merely could not be read.
  if (loaded != RegStatus::Success && loaded != RegStatus::NotFound) return loaded;
  change(hive);
  return saveHive(file, hive);
}

}  // namespace

QString registryHivePath(RegistryRoot root) {
  const QString dir = qEnvironmentVariable(kRegistryDirVariable);
  // The override folder is used as it stands, without the subfolder added below; the two roots
  // stay apart by file name.
  if (!dir.isEmpty()) return QDir(dir).filePath(hiveFileName(root));
  const QString configDir =
      root == RegistryRoot::LocalMachine ? systemConfigDirectory() : userConfigDirectory();
  return configDir + QStringLiteral("/VelmoraQuendra/") + hiveFileName(root);
}

RegStatus RegistryKey::open(RegistryRoot root, const QString& keyPath, Access access) {
  // Closing first means that a failed open leaves the object closed, not still on its former key.
  close();
  if (!RegistryHive::isValidKeyPath(keyPath)) return RegStatus::InvalidArgument;
  const QString file = registryHivePath(root);
  RegistryHive hive;
  if (const RegStatus loaded = loadHive(file, &hive); loaded != RegStatus::Success) return loaded;
  if (!hive.hasKey(keyPath)) return RegStatus::NotFound;
  // This tells the caller early, but it is no promise: a later write can still fail if permissions
  // change in between.
  if (access == Access::ReadWrite && !canRewrite(file)) return RegStatus::AccessDenied;
  file_ = file;
  keyPath_ = keyPath;
  access_ = access;
  open_ = true;
  return RegStatus::Success;
}

RegStatus RegistryKey::create(RegistryRoot root, const QString& keyPath) {
  close();
  if (!RegistryHive::isValidKeyPath(keyPath)) return RegStatus::InvalidArgument;
  const QString file = registryHivePath(root);
  // Checked even when the key already exists, since the key is opened for writing in either case.
  if (!canRewrite(file)) return RegStatus::AccessDenied;
  RegistryHive hive;
  const RegStatus loaded = loadHive(file, &hive);
  if (loaded != RegStatus::Success && loaded != RegStatus::NotFound) return loaded;
  // A key that is already there causes no write, so repeated calls leave the file untouched.
  if (loaded == RegStatus::NotFound || !hive.hasKey(keyPath)) {
    hive.addKey(keyPath);
    if (const RegStatus saved = saveHive(file, hive); saved != RegStatus::Success) return saved;
  }
  // Set only after the save has succeeded; until then the object stays closed.
  file_ = file;
  keyPath_ = keyPath;
  access_ = Access::ReadWrite;
  open_ = true;
  return RegStatus::Success;
}

// `access_` keeps its old value, which does no harm because setString tests `open_` before it.
void RegistryKey::close() {
  file_.clear();
  keyPath_.clear();
  open_ = false;
}

// Looks the key up anew each time, so a key or hive removed since opening gives NotFound. `*data`
// is unchanged on failure.
RegStatus RegistryKey::read(QString* data, const QString& name) const {
  if (!open_) return RegStatus::InvalidArgument;
  RegistryHive hive;
  if (const RegStatus loaded = loadHive(file_, &hive); loaded != RegStatus::Success) return loaded;
  std::optional<QString> value = hive.value(keyPath_, name);
  if (!value) return RegStatus::NotFound;
  *data = std::move(*value);
  return RegStatus::Success;
}

RegStatus RegistryKey::queryValue(const QString& name, std::span<std::byte> buffer,
                                  std::size_t* size) const {
  QString data;
  if (const RegStatus found = read(&data, name); found != RegStatus::Success) return found;
  // Counts bytes, not characters, with the terminating zero included: "abc" needs (3 + 1) * 2 = 8.
  const std::size_t needed = (static_cast<std::size_t>(data.size()) + 1) * sizeof(char16_t);
  // Set before the fit is tested, so a caller can pass an empty buffer to learn the size and then
  // call again with enough room.
  if (size != nullptr) *size = needed;
  if (needed > buffer.size()) return RegStatus::MoreData;
  std::memcpy(buffer.data(), data.utf16(), needed);  // utf16() is zero-terminated
  return RegStatus::Success;
}

RegStatus RegistryKey::queryString(const QString& name, QString* data) const {
  return read(data, name);
}

RegStatus RegistryKey::queryInt(const QString& name, std::uint32_t* data) const {
  QString text;
  if (const RegStatus found = read(&text, name); found != RegStatus::Success) return found;
  bool ok = false;
  const std::uint32_t number = text.trimmed().toUInt(&ok);
  // Fails for empty text, a sign of minus, trailing letters as in "12x" and numbers above
  // 4294967295; spaces around the digits are allowed.
  if (!ok) return RegStatus::NotFound;
  *data = number;
  return RegStatus::Success;
}

RegStatus RegistryKey::setString(const QString& name, const QString& data) {
  if (!open_) return RegStatus::InvalidArgument;
  if (access_ != Access::ReadWrite) return RegStatus::AccessDenied;
  // Checked before the file is touched: a line feed in the data, for example, would read back as a
  // further line of the hive.
  if (!RegistryHive::isValidValueName(name) || !RegistryHive::isValidValueData(data)) {
    return RegStatus::InvalidArgument;
  }
  // setValue adds the key again if it, or the whole hive, has gone since this object was opened.
  return rewriteHive(file_, [&](RegistryHive& hive) { hive.setValue(keyPath_, name, data); });
}

// Stored as decimal text, the form queryInt parses; the state and name checks are those of
// setString.
RegStatus RegistryKey::setInt(const QString& name, std::uint32_t data) {
  return setString(name, QString::number(data));
}

}  // namespace vq::os

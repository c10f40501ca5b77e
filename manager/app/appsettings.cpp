/*
 * Reads and writes per-user settings in the registry and reads product details from the
 * machine-wide hive. Each call opens its own key and nothing is cached, so a later read goes back
 * to the registry. Failed reads turn into defaults or empty strings, and failed writes into false.
 */
#include "manager/app/appsettings.h"

#include "platform/os/registrykey.h"

#include <cstdint>

using vq::os::RegistryKey;
using vq::os::RegistryRoot;
using vq::os::RegStatus;

CAppSettings::CAppSettings(const QString& registryKeyName, const QString& profileName,
                           const QString& base)
    : registryKeyName_(registryKeyName),
      keyPath_(QStringLiteral("SOFTWARE\\") + registryKeyName + u'\\' + profileName + u'\\' +
               base + u'\\') {}

int CAppSettings::GetInt(const QString& name, int defaultValue) const {
  RegistryKey key;
  std::uint32_t value = 0;
  // The query runs only if the key was opened; either failure gives the default.
  if (key.open(RegistryRoot::CurrentUser, keyPath_, RegistryKey::Access::Read) != RegStatus::Success ||
      key.queryInt(name, &value) != RegStatus::Success) {
    return defaultValue;
  }
  // Undoes the cast in WriteInt: -1 is stored as 4294967295 and comes back as -1.
  return static_cast<int>(value);
}

bool CAppSettings::WriteInt(const QString& name, int value) const {
  RegistryKey key;
  // Uses create where the getters use open, because the key may not exist before the first write.
  return key.create(RegistryRoot::CurrentUser, keyPath_) == RegStatus::Success &&
         key.setInt(name, static_cast<std::uint32_t>(value)) == RegStatus::Success;
}

// A stored empty string and a failed read look the same to the caller.
QString CAppSettings::GetString(const QString& name) const {
  RegistryKey key;
  QString value;
  if (key.open(RegistryRoot::CurrentUser, keyPath_, RegistryKey::Access::Read) !=
          RegStatus::Success ||
      key.queryString(name, &value) != RegStatus::Success) {
    return QString();
  }
  return value;
}

bool CAppSettings::WriteString(const QString& name, const QString& value) const {
  RegistryKey key;
  return key.create(RegistryRoot::CurrentUser, keyPath_) == RegStatus::Success &&
         key.setString(name, value) == RegStatus::Success;
}

CProductInfo CProductInfo::Read(const QString& registryKeyName) {
  // The initialisers follow the field order of the struct. All four are strings, so swapping two
  // would still compile.
  CProductInfo info{QStringLiteral("https://www.velmora-quendra.example/"),
                    QStringLiteral("Velmora Software, 2024"),
                    QStringLiteral("support@velmora-quendra.example"),
                    QStringLiteral("sales@velmora-quendra.example")};
  RegistryKey key;
  if (key.open(RegistryRoot::LocalMachine, QStringLiteral("SOFTWARE\\") + registryKeyName + u'\\',
               RegistryKey::Access::Read) != RegStatus::Success) {
    return info;
  }
  // Each value is replaced on its own. A missing or blank one keeps its default, and surrounding
  // white space is removed from the others.
  const auto read = [&key](const QString& name, QString& value) {
    QString stored;
    if (key.queryString(name, &stored) == RegStatus::Success && !stored.trimmed().isEmpty()) {
      value = stored.trimmed();
    }
  };
  read(QStringLiteral("HomePage"), info.homePage);
  read(QStringLiteral("MakerNotice"), info.makerNotice);
  read(QStringLiteral("SupportAddress"), info.supportAddress);
  read(QStringLiteral("SalesAddress"), info.salesAddress);
  return info;
}

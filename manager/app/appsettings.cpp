#include "manager/app/appsettings.h"

#include "platform/os/registrykey.h"

#include <cstdint>

using vq::os::RegistryKey;
using vq::os::RegistryRoot;
using vq::os::RegStatus;

CAppSettings::CAppSettings(const QString& registryKeyName, const QString& profileName,
                           const QString& base)
    : keyPath_(QStringLiteral("SOFTWARE\\") + registryKeyName + u'\\' + profileName + u'\\' +
               base + u'\\') {}

int CAppSettings::GetInt(const QString& name, int defaultValue) const {
  RegistryKey key;
  std::uint32_t value = 0;
  if (key.open(RegistryRoot::CurrentUser, keyPath_, RegistryKey::Access::Read) != RegStatus::Success ||
      key.queryInt(name, &value) != RegStatus::Success) {
    return defaultValue;
  }
  return static_cast<int>(value);
}

bool CAppSettings::WriteInt(const QString& name, int value) const {
  RegistryKey key;
  return key.create(RegistryRoot::CurrentUser, keyPath_) == RegStatus::Success &&
         key.setInt(name, static_cast<std::uint32_t>(value)) == RegStatus::Success;
}

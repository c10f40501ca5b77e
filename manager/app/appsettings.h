// The manager's own settings: values of one key of HKEY_CURRENT_USER,
//   SOFTWARE\<registry key name>\<profile name>\<settings base>\ (trailing backslash included).
// A value that is missing or not a number reads as the caller's default.
#pragma once

#include <QString>

class CAppSettings {
 public:
  CAppSettings(const QString& registryKeyName, const QString& profileName, const QString& base);

  const QString& KeyPath() const { return keyPath_; }

  int GetInt(const QString& name, int defaultValue) const;
  // False when the value could not be stored.
  bool WriteInt(const QString& name, int value) const;

 private:
  QString keyPath_;
};

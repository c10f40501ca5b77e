// The manager's own settings: values of one key of HKEY_CURRENT_USER,
//   SOFTWARE\<registry key name>\<profile name>\<settings base>\ (trailing backslash included).
// A value that is missing or not a number reads as the caller's default.
#pragma once

#include "manager/wizard/remembered_paths.h"

#include <QString>

class CAppSettings {
 public:
  CAppSettings(const QString& registryKeyName, const QString& profileName, const QString& base);

  const QString& KeyPath() const { return keyPath_; }
  const QString& RegistryKeyName() const { return registryKeyName_; }

  int GetInt(const QString& name, int defaultValue) const;
  // False when the value could not be stored.
  bool WriteInt(const QString& name, int value) const;
  // Empty when missing.
  QString GetString(const QString& name) const;
  bool WriteString(const QString& name, const QString& value) const;

 private:
  QString registryKeyName_;
  QString keyPath_;
};

// The settings value of the language chosen in the View menu ("de" or "en").
inline const QString kLanguageValue = QStringLiteral("Language");

// The wizard's remembered folders, kept as string values of the settings key.
class CSettingsPaths : public IRememberedPaths {
 public:
  explicit CSettingsPaths(const CAppSettings& settings) : settings_(settings) {}
  QString Path(const QString& name) const override { return settings_.GetString(name); }
  void SetPath(const QString& name, const QString& path) override {
    settings_.WriteString(name, path);
  }

 private:
  const CAppSettings& settings_;
};

// The maker's addresses and notice line, shown by About and opened by "Home Page": string
// values of HKEY_LOCAL_MACHINE\SOFTWARE\<registry key name>\, each with a built-in default.
struct CProductInfo {
  QString homePage;        // "HomePage"
  QString makerNotice;     // "MakerNotice"
  QString supportAddress;  // "SupportAddress", without "mailto:"
  QString salesAddress;    // "SalesAddress"

  static CProductInfo Read(const QString& registryKeyName);
};

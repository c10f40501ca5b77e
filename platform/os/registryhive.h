// The text of one registry hive in INI form. A "[key path]" line opens a key; the
// "name=value" lines below it are the key's values, a value being everything after the
// first "=" (spaces included), so values come back exactly as they were stored.
//
// Key paths and value names compare case-insensitively, as the registry's do, and a key
// path's trailing "\" is not part of its name. Lines the hive does not understand
// (comments, blank lines) survive every change untouched.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace vq::os {

class RegistryHive {
 public:
  static RegistryHive fromText(const QByteArray& utf8);
  QByteArray toText() const;

  bool hasKey(const QString& keyPath) const;
  std::optional<QString> value(const QString& keyPath, const QString& name) const;

  // Both require the names and data to pass the checks below.
  void addKey(const QString& keyPath);
  void setValue(const QString& keyPath, const QString& name, const QString& data);

  // What one line of the INI form can carry.
  static bool isValidKeyPath(const QString& keyPath);
  static bool isValidValueName(const QString& name);
  static bool isValidValueData(const QString& data);

  // The key path as the hive names it (trailing "\" removed).
  static QString normalizedKeyPath(const QString& keyPath);

 private:
  struct Range {
    qsizetype header = -1;  // the "[key]" line, -1 when the key is missing
    qsizetype end = 0;      // one past the key's last line
  };
  Range findKey(const QString& keyPath) const;
  qsizetype findValue(const Range& key, const QString& name) const;

  QStringList lines_;
};

}  // namespace vq::os

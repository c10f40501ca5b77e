// Sets (or unsets) one environment variable for a scope and puts the old state back after.
// The tests' one environment guard; TZ takes effect at once (tzset) both ways.
#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <cstring>
#include <ctime>
#include <optional>

class ScopedEnv {
 public:
  ScopedEnv(const char* name, std::optional<QByteArray> value) : name_(name) {
    if (qEnvironmentVariableIsSet(name)) old_ = qgetenv(name);
    if (value) {
      qputenv(name, *value);
    } else {
      qunsetenv(name);
    }
    Apply();
  }
  ~ScopedEnv() {
    if (old_) {
      qputenv(name_, *old_);
    } else {
      qunsetenv(name_);
    }
    Apply();
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  void Apply() const {
    if (std::strcmp(name_, "TZ") == 0) tzset();
  }

  const char* name_;
  std::optional<QByteArray> old_;
};

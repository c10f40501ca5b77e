// The manager's application object. From its construction to the process's end it holds the
// single-instance mutex (or learns that another process holds it); InitInstance runs the
// start-up sequence that ends with the main frame on screen and the start-up message
// posted to it. A second start asks the first to raise its window before it says so. It
// owns the settings and the main frame, which live until it is destroyed.
#pragma once

#include "manager/app/appsettings.h"
#include "manager/app/instance_raise.h"
#include "manager/app/mainframe.h"
#include "platform/kit/qtdialogs.h"
#include "platform/os/singleinstancemutex.h"

#include <QString>

#include <memory>
#include <optional>

class CTollickApp {
 public:
  static inline const QString kApplicationName = QStringLiteral("Velmora Quendra Full Version");
  static inline const QString kRegistryKeyName = QStringLiteral("Velmora Quendra Full");
  static inline const QString kSettingsBase = QStringLiteral("QuendraSettingsFull");
  static inline const QString kMutexName =
      QStringLiteral("VELMORA_QUENDRA-8AC5-4f89-9BD5-3C6FF4A4E302");

  CTollickApp();

  // True when the main frame is up; false ends the process without an event loop.
  bool InitInstance();
  // The process's exit code, given the event loop's.
  int ExitInstance(int exitCode);

  // Null until InitInstance has made them.
  CMainFrame* MainFrame() const { return frame_.get(); }
  const CAppSettings* Settings() const { return settings_ ? &*settings_ : nullptr; }

 private:
  vq::os::SingleInstanceMutex mutex_;
  vq::kit::CQtDialogs dialogs_;
  std::optional<CAppSettings> settings_;
  std::unique_ptr<CMainFrame> frame_;  // declared after the settings it refers to
  std::unique_ptr<CRaiseListener> raiseListener_;  // raises the frame for a second start
};

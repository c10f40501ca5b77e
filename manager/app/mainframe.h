// The manager's single main window. Its title is always the application name. The
// application posts it the start-up message once, after showing it; the frame handles it
// when the event loop runs. It reads the look number from the settings when it is made.
#pragma once

#include <QEvent>
#include <QMainWindow>

class CAppSettings;

class CMainFrame : public QMainWindow {
  Q_OBJECT

 public:
  static constexpr QEvent::Type kStartupMessage = static_cast<QEvent::Type>(1313);
  static constexpr int kDefaultLook = 32831;  // "&Blue Style"
  static inline const QString kLookValue = QStringLiteral("ApplicationLook");

  // `settings` must outlive the frame.
  explicit CMainFrame(const CAppSettings& settings, QWidget* parent = nullptr);

  int LookNumber() const { return lookNumber_; }
  int StartupMessagesHandled() const { return startupMessagesHandled_; }

 protected:
  void customEvent(QEvent* event) override;

 private:
  void OnStartupMessage();

  const CAppSettings& settings_;
  int lookNumber_;
  int startupMessagesHandled_ = 0;
};

// A front end that records what the engine shows: status texts, progress
// positions and messages, from any thread. With an event log it also writes
// each call there ("text:", "pos:", "message:") so that a test sees them in
// order with other events; hooks let a test act at a chosen call.
#pragma once

#include "manager/engine/split_frontend.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <mutex>

// What happened, in order, on any thread.
class SplitEventLog {
 public:
  void Add(const QString& entry) {
    std::lock_guard lock(mutex_);
    entries_.append(entry);
  }
  QStringList Entries() const {
    std::lock_guard lock(mutex_);
    return entries_;
  }

 private:
  mutable std::mutex mutex_;
  QStringList entries_;
};

class RecordingFrontEnd : public IStatusTextControl, public IProgressControl, public IMessageBoxes {
 public:
  explicit RecordingFrontEnd(SplitEventLog* log = nullptr) : log_(log) {}

  void SetWindowText(const QString& text) override {
    Log(QStringLiteral("text:") + text);
    if (onText) onText(text);
  }
  void SetPos(int position) override {
    {
      std::lock_guard lock(mutex_);
      positions_.append(position);
    }
    Log(QStringLiteral("pos:%1").arg(position));
    if (onPos) onPos(position);
  }
  void ShowMessage(const QString& text) override {
    {
      std::lock_guard lock(mutex_);
      messages_.append(text);
    }
    Log(QStringLiteral("message:") + text);
    if (onMessage) onMessage(text);
  }

  QList<int> Positions() const {
    std::lock_guard lock(mutex_);
    return positions_;
  }
  QStringList Messages() const {
    std::lock_guard lock(mutex_);
    return messages_;
  }

  // Run on the engine's thread after the call has been recorded.
  std::function<void(const QString&)> onText;
  std::function<void(int)> onPos;
  std::function<void(const QString&)> onMessage;  // while the message box is open

 private:
  void Log(const QString& entry) {
    if (log_ != nullptr) log_->Add(entry);
  }

  SplitEventLog* log_;
  mutable std::mutex mutex_;
  QList<int> positions_;
  QStringList messages_;
};

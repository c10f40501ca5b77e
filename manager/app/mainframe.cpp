#include "manager/app/mainframe.h"

#include "manager/app/appsettings.h"

#include <QCoreApplication>

CMainFrame::CMainFrame(const CAppSettings& settings, QWidget* parent)
    : QMainWindow(parent),
      settings_(settings),
      lookNumber_(settings_.GetInt(kLookValue, kDefaultLook)) {
  setWindowTitle(QCoreApplication::applicationName());
}

void CMainFrame::customEvent(QEvent* event) {
  if (event->type() == kStartupMessage) {
    OnStartupMessage();
    return;
  }
  QMainWindow::customEvent(event);
}

void CMainFrame::OnStartupMessage() {
  ++startupMessagesHandled_;
  setWindowTitle(QCoreApplication::applicationName());
}

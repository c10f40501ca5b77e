/*
 * Delivers the events already queued, user input included, without waiting for more.
 */
#include "manager/notes/message_pump.h"

#include <QCoreApplication>

void PumpWaitingMessages() {
  QCoreApplication::processEvents(QEventLoop::AllEvents);
}

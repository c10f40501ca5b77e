/*
 * Runs the event loop only if InitInstance returns true; ExitInstance follows either way.
 */
#include "manager/app/tollickapp.h"

#include <QApplication>

int main(int argc, char* argv[]) {
  const QApplication qapp(argc, argv);
  CTollickApp app;
  const int exitCode = app.InitInstance() ? QApplication::exec() : 0;
  return app.ExitInstance(exitCode);
}

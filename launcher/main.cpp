#include "launcher/velmoraquendraapp.h"

#include <QApplication>

int main(int argc, char* argv[]) {
  const QApplication qapp(argc, argv);
  CVelmoraQuendraApp app;
  return app.InitInstance() ? QApplication::exec() : app.ExitCode();
}

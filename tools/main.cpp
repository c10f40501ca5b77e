// quendra-nsf: makes and inspects databases of our Notes layer.
#include "platform/lcppn/lcppn.h"
#include "tools/nsfcommand.h"
#include "tools/nsfstatus.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  QTextStream out(stdout);
  QTextStream err(stderr);
  // Answered before the Notes session starts, so the version can be printed even where that
  // session cannot.
  if (QCoreApplication::arguments().value(1) == QLatin1String("--version")) {
    out << "quendra-nsf (Velmora Quendra) " VQ_VERSION "\n";
    return kNsfExitOk;
  }
  // With throwing off, a failing Init comes back as the status tested below.
  LNSetThrowAllErrorsGlobal(false);
  LNNotesSession session;
  if (const LNSTATUS status = session.Init(); status != LNNOERROR) {
    err << "quendra-nsf: cannot start the Notes session: " << NsfStatusText(status) << '\n';
    return kNsfExitFailure;
  }
  // mid(1) drops the program name. The command works on the session, so Term has to wait until it
  // has returned.
  const int code = RunNsfCommand(session, QCoreApplication::arguments().mid(1), out, err);
  session.Term();
  return code;
}

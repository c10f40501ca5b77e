// quendra-nsf: makes and inspects databases of our Notes layer.
#include "manager/notes/messages.h"
#include "manager/notes/translation.h"
#include "platform/lcppn/lcppn.h"
#include "tools/nsfcommand.h"
#include "tools/nsfstatus.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  QTextStream out(stdout);
  QTextStream err(stderr);
  QStringList args = QCoreApplication::arguments().mid(1);
  const QString language = TakeLanguageArgument(args);
  if (!InstallTranslation(app, ChosenLanguage(language)) && !language.isEmpty()) {
    err << QString(kMsgTranslationMissing).arg("quendra-nsf") << '\n';
  }
  if (args.value(0) == QLatin1String("--version")) {
    out << "quendra-nsf (Velmora Quendra) " VQ_VERSION "\n";
    return kNsfExitOk;
  }
  LNSetThrowAllErrorsGlobal(false);
  LNNotesSession session;
  if (const LNSTATUS status = session.Init(); status != LNNOERROR) {
    err << "quendra-nsf: cannot start the Notes session: " << NsfStatusText(status) << '\n';
    return kNsfExitFailure;
  }
  const int code = RunNsfCommand(session, args, out, err);
  session.Term();
  return code;
}

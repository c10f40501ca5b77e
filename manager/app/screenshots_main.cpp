// vq-screenshots OUTDIR: renders the main window on each wizard page and every dialog of the
// shell to PNG files, offscreen, for the manual and the README. Runs with private registry
// hives, so the pictures show the default look whatever this machine has stored.
//
// A new picture is one more entry below: drive the window there, then Save(widget, name).
#include "manager/app/appsettings.h"
#include "manager/app/mainframe.h"
#include "manager/app/tollickapp.h"
#include "manager/wizard/mainsheet.h"
#include "manager/wizard/nsf_file_search.h"
#include "manager/wizard/sourcepage.h"
#include "platform/kit/report_grid.h"
#include "platform/kit/qtdialogs.h"
#include "platform/kit/scripteddialogs.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>

namespace {

QString g_outDir;  // set once in main, before any picture

bool Save(QWidget& widget, const QString& name) {
  const QString path = g_outDir + u'/' + name;
  const bool saved = widget.grab().save(path);
  std::fprintf(saved ? stdout : stderr, "%s %s\n", saved ? "wrote" : "cannot write", qPrintable(path));
  return saved;
}

void Settle(CMainFrame& frame, int page) {
  const QDeadlineTimer deadline(5000);
  while (!deadline.hasExpired()) {
    QCoreApplication::processEvents();
    if (frame.Wizard() != nullptr && frame.Wizard()->ShownPage() == page) break;
    QThread::msleep(10);
  }
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

}  // namespace

int main(int argc, char* argv[]) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QTemporaryDir hives;
  qputenv("VQ_REGISTRY_DIR", hives.path().toUtf8());
  QApplication qapp(argc, argv);
  if (argc != 2) {
    std::fputs("usage: vq-screenshots OUTDIR\n", stderr);
    return 2;
  }
  g_outDir = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
  QDir().mkpath(g_outDir);
  QCoreApplication::setApplicationName(CTollickApp::kApplicationName);

  const CAppSettings settings(CTollickApp::kRegistryKeyName, CTollickApp::kApplicationName,
                              CTollickApp::kSettingsBase);
  vq::kit::CScriptedDialogs dialogs;
  CMainFrame frame(settings, dialogs);
  frame.show();
  QCoreApplication::postEvent(&frame, new QEvent(CMainFrame::kStartupMessage));
  Settle(frame, 0);

  // A few files to choose and to find: the first page shows one chosen with its size.
  QTemporaryDir files;
  const QStringList names{"Mail/mail.nsf", "Mail/Archive/Archive 2019.NSF",
                          "Mail/Archive/Archive 2020.nsf"};
  for (int i = 0; i < names.size(); ++i) {
    const QString path = files.filePath(names[i]);
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) file.write(QByteArray(1536 * (i + 1) * 1024, '\0'));
  }
  CDlgSourcePage* source = frame.Wizard()->SourcePage();
  dialogs.QueuePath(files.filePath(names[0]));
  source->OnBrowse();
  const QDeadlineTimer sizeShown(5000);
  while (!sizeShown.hasExpired() && !(source->IsSizeShown() && frame.isEnabled() &&
                                      frame.Wizard()->isEnabled())) {
    QCoreApplication::processEvents();
    QThread::msleep(10);
  }

  bool ok = true;
  const char* pages[] = {"main-source.png", "main-operation.png", "main-status.png"};
  for (int page = 0; page < CVSMainSheet::kPageCount; ++page) {
    frame.Wizard()->SetCurPage(page);
    frame.Wizard()->ShowCurrentPage(false);
    Settle(frame, page);
    ok = Save(frame, QString::fromLatin1(pages[page])) && ok;
  }
  frame.Wizard()->SetCurPage(0);
  frame.Wizard()->ShowCurrentPage(false);
  Settle(frame, 0);

  const auto shoot = [&ok](const char* name) {
    return [&ok, name](QDialog& dialog) {
      dialog.adjustSize();
      ok = Save(dialog, QString::fromLatin1(name)) && ok;
      return int(QDialog::Rejected);
    };
  };
  dialogs.QueueModal([&](QDialog& dialog) {
    auto& search = static_cast<CDlgNSFFileSearch&>(dialog);
    dialogs.QueuePath(files.filePath(QStringLiteral("Mail")));
    search.OnSearch();
    const QDeadlineTimer deadline(5000);
    while (!deadline.hasExpired() && search.IsSearching()) QCoreApplication::processEvents();
    search.Grid()->selectionModel()->select(
        search.Grid()->model()->index(0, 0),
        QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QCoreApplication::processEvents();
    ok = Save(search, QStringLiteral("search.png")) && ok;
    return int(QDialog::Rejected);
  });
  source->OnSearch();
  dialogs.QueueModal(shoot("about.png"));
  frame.Action(CMainFrame::ID_APP_ABOUT)->trigger();
  dialogs.QueueModal(shoot("customize.png"));
  frame.Action(CMainFrame::ID_VIEW_CUSTOMIZE)->trigger();

  const auto question = vq::kit::CQtDialogs::MakeQuestionBox(&frame, CMainFrame::kCloseQuestion);
  question->show();
  QCoreApplication::processEvents();
  ok = Save(*question, QStringLiteral("close-question.png")) && ok;
  question->hide();

  return ok ? 0 : 1;
}

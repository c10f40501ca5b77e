// vq-screenshots OUTDIR [--lang de]: renders the main window on each wizard page and every dialog
// of the shell to PNG files, offscreen, for the manual and the README. Runs with private registry
// hives, so the pictures show the default look whatever this machine has stored.
//
// With --lang de the window speaks German and each picture's name ends in "-de".
// A new picture is one more entry below: drive the window there, then Save(widget, name).
#include "manager/app/appsettings.h"
#include "manager/app/mainframe.h"
#include "manager/app/tollickapp.h"
#include "manager/engine/split_options.h"
#include "manager/notes/messages.h"
#include "manager/notes/translation.h"
#include "manager/wizard/daterangedialog.h"
#include "manager/wizard/folderfilldialog.h"
#include "manager/wizard/mainsheet.h"
#include "manager/wizard/nsf_file_search.h"
#include "manager/wizard/operationpage.h"
#include "manager/wizard/sourcefoldertree.h"
#include "manager/wizard/sourcepage.h"
#include "manager/wizard/yearrangedialog.h"
#include "platform/kit/qtdialogs.h"
#include "platform/kit/report_grid.h"
#include "platform/kit/scripteddialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDeadlineTimer>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPixmap>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>

namespace {

QString g_outDir;  // set once in main, before any picture
QString g_suffix;  // "-de" for the German pictures

QString PictureName(const QString& name) {
  return QString(name).replace(QStringLiteral(".png"), g_suffix + QStringLiteral(".png"));
}

bool Save(QWidget& widget, const QString& name) {
  const QString path = g_outDir + u'/' + PictureName(name);
  const bool saved = widget.grab().save(path);
  std::fprintf(saved ? stdout : stderr, "%s %s\n", saved ? "wrote" : "cannot write", qPrintable(path));
  return saved;
}

// The widget as a screen scaled by `scale` shows it (a HiDPI screen at 200 %): the same
// layout, drawn with `scale` times the pixels.
bool SaveAtScale(QWidget& widget, qreal scale, const QString& name) {
  const QString path = g_outDir + u'/' + PictureName(name);
  QPixmap pixmap(widget.size() * scale);
  pixmap.setDevicePixelRatio(scale);
  widget.render(&pixmap);
  const bool saved = pixmap.save(path);
  std::fprintf(saved ? stdout : stderr, "%s %s\n", saved ? "wrote" : "cannot write",
               qPrintable(path));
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

template <typename Condition>
void WaitFor(Condition done, int timeoutMs = 10000) {
  const QDeadlineTimer deadline(timeoutMs);
  while (!deadline.hasExpired() && !done()) {
    QCoreApplication::processEvents();
    QThread::msleep(10);
  }
  QCoreApplication::processEvents();
}

// A mail file made by quendra-nsf, which is built beside this program.
bool GenerateMailFile(const QString& path) {
  QDir().mkpath(QFileInfo(path).path());
  QProcess generate;
  generate.start(QCoreApplication::applicationDirPath() + QStringLiteral("/quendra-nsf"),
                 {QStringLiteral("generate"), path, QStringLiteral("--docs"), QStringLiteral("1200"),
                  QStringLiteral("--folders"), QStringLiteral("4"), QStringLiteral("--seed"),
                  QStringLiteral("7")});
  const bool made = generate.waitForFinished(60000) && generate.exitStatus() == QProcess::NormalExit &&
                    generate.exitCode() == 0;
  if (!made) std::fprintf(stderr, "cannot generate %s\n", qPrintable(path));
  return made;
}

}  // namespace

int main(int argc, char* argv[]) {
  QTemporaryDir hives;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    // A full-HD screen: the window opens at its designed size, as on a desktop.
    const QString screen = hives.filePath(QStringLiteral("screen.json"));
    QFile config(screen);
    if (config.open(QIODevice::WriteOnly)) {
      config.write(R"({"windowFrameMargins": false, "screens": [{"name": "Desktop", "x": 0,
          "y": 0, "width": 1920, "height": 1080, "logicalDpi": 96, "logicalBaseDpi": 96,
          "dpr": 1}]})");
    }
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(screen));
  }
  qputenv("VQ_REGISTRY_DIR", hives.path().toUtf8());
  QApplication qapp(argc, argv);
  QStringList args = QCoreApplication::arguments().mid(1);
  const QString language = TakeLanguageArgument(args);
  if (args.size() != 1 || (!language.isEmpty() && language != kLanguageGerman)) {
    std::fputs("usage: vq-screenshots OUTDIR [--lang de]\n", stderr);
    return 2;
  }
  if (!language.isEmpty()) {
    if (!InstallTranslation(qapp, language)) {
      std::fprintf(stderr, "%s\n",
                   QString(kMsgTranslationMissing).arg("vq-screenshots").toUtf8().constData());
      return 1;
    }
    g_suffix = QStringLiteral("-") + language;
  }
  g_outDir = QDir(args.front()).absolutePath();
  QDir().mkpath(g_outDir);
  QCoreApplication::setApplicationName(CTollickApp::kApplicationName);

  const CAppSettings settings(CTollickApp::kRegistryKeyName, CTollickApp::kApplicationName,
                              CTollickApp::kSettingsBase);
  vq::kit::CScriptedDialogs dialogs;
  CMainFrame frame(settings, dialogs);
  frame.show();
  QCoreApplication::postEvent(&frame, new QEvent(CMainFrame::kStartupMessage));
  Settle(frame, 0);

  // A generated mail file to split and two more for the search to find.
  QTemporaryDir files;
  const QString mail = files.filePath(QStringLiteral("Mail/mail.nsf"));
  const QStringList others{"Mail/Archive/Archive 2019.NSF", "Mail/Archive/Archive 2020.nsf"};
  for (int i = 0; i < others.size(); ++i) {
    const QString path = files.filePath(others[i]);
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) file.write(QByteArray(1536 * (i + 2) * 1024, '\0'));
  }
  if (!GenerateMailFile(mail)) return 1;

  bool ok = true;
  CVSMainSheet& sheet = *frame.Wizard();
  CDlgSourcePage* source = sheet.SourcePage();
  dialogs.QueuePath(mail);
  source->OnBrowse();
  WaitFor([&] {
    return source->IsSizeShown() && source->IsDescriptionRead() && frame.isEnabled() &&
           sheet.isEnabled();
  });
  ok = Save(frame, QStringLiteral("main-source.png")) && ok;
  ok = SaveAtScale(frame, 2, QStringLiteral("main-source-scale2.png")) && ok;

  // The operation page with its filled tree, a target folder and a year range.
  const QString target = files.filePath(QStringLiteral("Split"));
  QDir().mkpath(target);
  frame.Action(CMainFrame::ID_WIZARD_NEXT)->trigger();
  Settle(frame, 1);
  CDlgOperationPage& operation = *sheet.OperationPage();
  WaitFor([&] { return operation.FolderTree()->topLevelItemCount() > 0 && sheet.isEnabled(); });
  dialogs.QueuePath(target);
  operation.BrowseButton()->click();
  QCoreApplication::processEvents();  // what the press opens runs from the event loop
  // Both range dialogs with two ranges each; the year split is the one kept.
  dialogs.QueueModal([&ok](QDialog& dialog) {
    auto& dates = static_cast<CDlgDateRange&>(dialog);
    dates.FromPicker()->setDate(QDate(2018, 1, 1));
    dates.ToPicker()->setDate(QDate(2019, 6, 30));
    dates.OnAdd();
    dates.FromPicker()->setDate(QDate(2019, 7, 1));
    dates.ToPicker()->setDate(QDate(2020, 12, 31));
    dates.OnAdd();
    QCoreApplication::processEvents();
    ok = Save(dates, QStringLiteral("date-range.png")) && ok;
    dates.accept();
    return dates.result();
  });
  operation.ModeButton(SPLIT_BY_DATE)->click();
  QCoreApplication::processEvents();  // what the press opens runs from the event loop
  dialogs.QueueModal([&ok](QDialog& dialog) {
    auto& years = static_cast<CDlgYearRange&>(dialog);
    years.FromList()->setCurrentText(QStringLiteral("2019"));
    years.ToList()->setCurrentText(QStringLiteral("2020"));
    years.OnAdd();
    years.FromList()->setCurrentText(QStringLiteral("2021"));
    years.ToList()->setCurrentText(QStringLiteral("2024"));
    years.OnAdd();
    QCoreApplication::processEvents();
    ok = Save(years, QStringLiteral("year-range.png")) && ok;
    years.accept();
    return years.result();
  });
  operation.ModeButton(SPLIT_BY_YEAR)->click();
  Settle(frame, 1);
  // The preview of the year split with a file per range (the run keeps one file).
  operation.FilePerRangeBox()->setChecked(true);
  dialogs.QueueModal([&ok](QDialog& dialog) {
    QCoreApplication::processEvents();
    ok = Save(dialog, QStringLiteral("preview.png")) && ok;
    return int(QDialog::Accepted);
  });
  operation.OnPreview();
  operation.FilePerRangeBox()->setChecked(false);
  Settle(frame, 1);
  ok = Save(frame, QStringLiteral("main-operation.png")) && ok;
  ok = SaveAtScale(frame, 2, QStringLiteral("main-operation-scale2.png")) && ok;
  // As a 1280x800 screen at 200 % shows it (640x400 logical): the banner hidden, the tree wide.
  const QSize designed = frame.size();
  frame.resize(636, 378);
  Settle(frame, 1);
  ok = SaveAtScale(frame, 2, QStringLiteral("main-operation-small-scale2.png")) && ok;
  frame.resize(designed);
  Settle(frame, 1);

  // The status page at the end of that run.
  frame.Action(CMainFrame::ID_WIZARD_NEXT)->trigger();
  Settle(frame, 2);
  WaitFor([&] { return !sheet.IsSplitRunning(); }, 60000);
  Settle(frame, 2);
  ok = Save(frame, QStringLiteral("main-status.png")) && ok;
  ok = SaveAtScale(frame, 2, QStringLiteral("main-status-scale2.png")) && ok;
  sheet.SetCurPage(0);
  sheet.ShowCurrentPage(false);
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
  QCoreApplication::processEvents();  // what the press opens runs from the event loop
  dialogs.QueueModal(shoot("customize.png"));
  frame.Action(CMainFrame::ID_VIEW_CUSTOMIZE)->trigger();
  QCoreApplication::processEvents();  // what the press opens runs from the event loop

  // The fill's wait dialog, as it stands while a large database is read.
  CDlgFolderFill fill(dialogs, &frame);
  fill.show();
  QCoreApplication::processEvents();
  ok = Save(fill, QStringLiteral("folder-fill.png")) && ok;
  fill.hide();

  const auto question = vq::kit::CQtDialogs::MakeQuestionBox(&frame, CMainFrame::kCloseQuestion);
  question->show();
  QCoreApplication::processEvents();
  ok = Save(*question, QStringLiteral("close-question.png")) && ok;
  question->hide();

  return ok ? 0 : 1;
}

/*
 * Takes a report from the save dialog to a file on disk, then offers to open it. Each step before
 * the writing can end the export with false: a cancelled dialog, a No to replacing, a refused
 * path. Once the file is written the result is true, whatever happens on opening it.
 */
#include "manager/wizard/html_report_export.h"

#include "manager/engine/output_path_check.h"
#include "manager/engine/report_export.h"
#include "manager/notes/messages.h"
#include "platform/kit/dialogs.h"

#include <QFileInfo>

bool ExportHtmlReport(vq::kit::IDialogs& dialogs, QWidget* owner, const IReportSource& grid,
                      const ReportHeader& header, const QString& suggestedPath,
                      QString* writtenPath) {
  const QString chosen = dialogs.SaveFile(owner, QString(), suggestedPath, kReportFileFilter);
  if (chosen.isEmpty()) return false;
  const QString path = AddHtmlExtension(chosen);
  // The dialog asked about the name as typed: a file the extension leads to is asked here.
  if (path != chosen && QFileInfo::exists(path) &&
      !dialogs.Question(owner, Translated(kMsgReplaceExistingFile).arg(path),
                        vq::kit::kConfirmationCaption)) {
    return false;
  }
  QString refused;
  // Tests the final name, extension included, and before WriteStatusReport can touch an existing
  // file.
  if (!CheckReportOutputPath(path, header.sourcePath, header.targetFolder, refused)) {
    dialogs.Message(owner, refused);
    return false;
  }
  QString error;
  if (!WriteStatusReport(path, grid, header.sourcePath, header.targetFolder, header.operationText,
                         &error, &header.run)) {
    dialogs.Message(owner, error);
    return false;
  }
  if (writtenPath != nullptr) *writtenPath = path;
  // The desktop is asked only after a Yes; if it fails, the user gets a message and the file
  // stays.
  if (dialogs.Question(owner, QString(kMsgReportSavedOpen), vq::kit::kConfirmationCaption) &&
      !dialogs.OpenWithDesktop(path)) {
    dialogs.Message(owner, Translated(kMsgNoDesktopHandler).arg(path));
  }
  return true;
}

QString SuggestedReportPath(const QString& folder, const QString& sourcePath) {
  // Drops the last suffix only: "mail.2020.nsf" gives "mail.2020-report.html". Without a source
  // name the result is "report.html".
  const QString base = QFileInfo(sourcePath).completeBaseName();
  const QString name =
      (base.isEmpty() ? QStringLiteral("report") : base + QStringLiteral("-report")) +
      QStringLiteral(".html");
  return folder.isEmpty() ? name : folder + u'/' + name;
}

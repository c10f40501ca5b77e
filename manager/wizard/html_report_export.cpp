#include "manager/wizard/html_report_export.h"

#include "manager/engine/output_path_check.h"
#include "manager/engine/report_export.h"
#include "manager/notes/messages.h"
#include "platform/kit/dialogs.h"

bool ExportHtmlReport(vq::kit::IDialogs& dialogs, QWidget* owner, const IReportSource& grid,
                      const ReportHeader& header) {
  const QString chosen = dialogs.SaveFile(owner, QString(), QString(), kReportFileFilter);
  if (chosen.isEmpty()) return false;
  const QString path = AddHtmlExtension(chosen);
  QString refused;
  if (!CheckReportOutputPath(path, header.sourcePath, header.targetFolder, refused)) {
    dialogs.Message(owner, refused);
    return false;
  }
  QString error;
  if (!WriteStatusReport(path, grid, header.sourcePath, header.targetFolder, header.operationText,
                         &error)) {
    dialogs.Message(owner, error);
    return false;
  }
  if (dialogs.Question(owner, QString(kMsgReportSavedOpen), vq::kit::kConfirmationCaption))
    dialogs.OpenWithDesktop(path);
  return true;
}

// The "Export Report" of the status page: the save dialog, the ".html" rule, the file, and
// the offer to open it.
#pragma once

#include "manager/engine/report_source.h"
#include "manager/engine/split_outcome.h"

#include <QString>

class QWidget;

namespace vq::kit {
class IDialogs;
}

inline const QString kReportFileFilter = QStringLiteral("HTML File(*.html)");

// The texts the report puts under its title; an empty one leaves its line out.
struct ReportHeader {
  QString sourcePath;
  QString targetFolder;
  QString operationText;
  SplitRunRecord run;  // the files made and the run's time; none before a run
};

// Asks for a file name starting at `suggestedPath` (the dialog asks before overwriting),
// adds ".html" unless the name ends in it (asking before replacing a file of that name),
// writes `grid` and offers to open the file; Yes hands it to the desktop.
// Nothing is written when the dialog is cancelled; a file that cannot be written is named
// in a message with the reason, and nothing more is asked. A path that is (or leads to) the
// source or another NSF database is refused with a message and nothing written. True when a
// file was written; its path goes to `writtenPath` when given.
bool ExportHtmlReport(vq::kit::IDialogs& dialogs, QWidget* owner, const IReportSource& grid,
                      const ReportHeader& header, const QString& suggestedPath = QString(),
                      QString* writtenPath = nullptr);

// "<source name>-report.html" in `folder` (the bare name when `folder` is empty).
QString SuggestedReportPath(const QString& folder, const QString& sourcePath);

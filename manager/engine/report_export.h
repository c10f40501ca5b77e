// The texts the status page's report export puts around the grid: the page
// title, the header lines, and the file name with its ".html" extension.
#pragma once

#include "manager/engine/report_source.h"
#include "manager/engine/split_outcome.h"

#include <QString>
#include <QStringList>

#include <ctime>

// "Split NSF File on "<date>"" with the date as "%a %m/%d/%Y %I:%M %p" in the
// C locale (English day names, AM/PM whatever the user's locale).
QString MakeReportTitle(const std::tm& localTime);
QString MakeReportTitle();  // at the local time now

// The source, target and operation lines; an empty value leaves its line out.
QStringList MakeReportHeaderLines(const QString& sourcePath, const QString& targetFolder,
                                  const QString& operationText);

// `name` (a path) with ".html" appended unless its file name's extension is
// "html" in any case; a file name that starts with its only dot has none.
QString AddHtmlExtension(const QString& name);

// Writes the status grid's report as every front end does: the title at the local time now,
// the header lines, the columns "Folder Name" to "Status", a table per target file under its
// "NSF Name". With `run`, a line "Run time: m:ss" and a table of the files made (NSF name,
// title, documents, bytes) come first. False (and no file) when the file cannot be created or
// written.
bool WriteStatusReport(const QString& path, const IReportSource& grid, const QString& sourcePath,
                       const QString& targetFolder, const QString& operationText,
                       QString* errorText = nullptr, const SplitRunRecord* run = nullptr);

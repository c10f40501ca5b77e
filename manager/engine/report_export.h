// The texts the status page's report export puts around the grid: the page
// title, the header lines, and the file name with its ".html" extension.
#pragma once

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

// `name` with ".html" appended unless its extension is "html" in any case;
// a name that starts with its only dot has no extension.
QString AddHtmlExtension(const QString& name);

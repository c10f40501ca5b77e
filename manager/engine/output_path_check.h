// The check a front end makes before it writes a report or JSON file of a
// split: such a file must never take the place of the source database, of a
// target file the run makes, or of any other NSF database.
#pragma once

#include <QString>

// Whether `outputPath` may be written for a run of `sourcePath` into
// `targetFolder` (as the user gave it; empty when no run is in view). False,
// with `error` saying which, when the path is the source, leads to it through
// a link, lies in the target folder under a name a target file may take, is
// an existing NSF database or the journal of one (or of a target), or exists
// as anything but a regular file (a FIFO, a device, a folder). Makes nothing.
bool CheckReportOutputPath(const QString& outputPath, const QString& sourcePath,
                           const QString& targetFolder, QString& error);

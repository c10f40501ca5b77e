// The checks a front end makes of a report or JSON file of a split, before
// the run and again where the file is written: such a file must never take
// the place of the source database, of a target file the run makes (or its
// journal), or of any other NSF database.
//
// Thread: any (reads the file system only).
#pragma once

#include <QString>
#include <QStringList>

// Whether `outputPath` may be written for a run of `sourcePath` into
// `targetFolder` (as the user gave it; empty when no run is in view). False,
// with `error` saying which, when the path is the source, leads to it through
// a link, lies in the target folder under a name a target file may take, is
// an existing NSF database or the journal of one (or of a target), or exists
// as anything but a regular file (a FIFO, a device, a folder). Links are
// followed, also those that lead nowhere yet. Makes nothing.
bool CheckReportOutputPath(const QString& outputPath, const QString& sourcePath,
                           const QString& targetFolder, QString& error);

// Before a run that makes `targetFolder`, whether `outputPath` has a place to be written
// at its end: false, with `error`, when it is the target folder or lies in a folder that
// does not exist (the target folder excepted).
bool CheckOutputPlace(const QString& outputPath, const QString& targetFolder, QString& error);

// Whether `jsonPath` and `reportPath` (either may be empty) are two files. False, with
// `error` naming the report's path, when they lead to one.
bool CheckOutputPathsDiffer(const QString& jsonPath, const QString& reportPath, QString& error);

// The check where the file is written, at the end of a run that made the files `targets`
// (their paths): false, with `error`, when `outputPath`, its links followed as they are now,
// is one of them or the journal of one.
bool CheckOutputPathAfterRun(const QString& outputPath, const QStringList& targets, QString& error);

// Whether the file at `path` (links followed) starts as a database or a rollback journal does.
bool StartsAsDatabase(const QString& path);
bool StartsAsJournal(const QString& path);

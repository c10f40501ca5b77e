// Names and folders of target files: cleaned, length-limited, numbered names
// that never name an existing entry, in a folder whose last level is made
// when missing. Paths use "/".
#pragma once

#include <QString>
#include <QStringList>

// Longest full path (UTF-16 code units) a target path is cut to fit.
constexpr qsizetype kMaxTargetPath = 240;

// How a taken name is told apart from the file that has it.
enum class TargetNumbering {
  GLUED,          // a counter after the base name: mail.nsf, mail1.nsf, mail2.nsf
  PARENTHESIZED,  // " (2)" on: mail_2015-2017.nsf, mail_2015-2017 (2).nsf
};

// Full path of a file that does not exist yet, for `fileName` in `folder`.
// An absolute folder is used as given (its last level created when missing);
// anything else names one cleaned folder beside the executable. A file of the
// built name that exists is numbered as `numbering` says.
QString GetUniqueTargetPath(const QString& folder, const QString& fileName,
                            TargetNumbering numbering = TargetNumbering::GLUED);

// The paths GetUniqueTargetPath would give `fileNames` one after the other,
// each taken before the next is named; nothing is made.
QStringList PlannedTargetPaths(const QString& folder, const QStringList& fileNames,
                               TargetNumbering numbering = TargetNumbering::GLUED);

// The file name for one range's documents: mail.nsf and 2015-2017 give
// mail_2015-2017.nsf.
QString RangeFileName(const QString& sourceFileName, const QString& rangeText);

// The file name for one folder's documents (one file per folder): the tree
// item's text and mail.nsf give "Inbox_mail.nsf".
QString FolderFileName(const QString& sourceFileName, const QString& itemText);

// The same named after the folder's whole Notes name, so that two folders of
// one last level get two names: "Customers\Helix Labs\Contracts" and
// mail.nsf give "Customers-Helix Labs-Contracts_mail.nsf". A character a
// file name cannot hold becomes "_".
QString FolderPathFileName(const QString& sourceFileName, const QString& notesName);

// A size part's file name, numbered as its title counts: mail.nsf and 2 give
// mail_part2.nsf.
QString PartFileName(const QString& sourceFileName, int part);

// `text` without line feeds, tabs, carriage returns, * / ? < > " | : \ and
// control characters, and without white space at either end.
QString CleanFileNamePart(const QString& text);

// Whether folder/base.extension (folder/base when the extension is empty)
// names any file-system entry, or has a journal (the name followed by
// "-journal") beside it. False for an empty base name or folder.
bool TargetFileExists(const QString& folder, const QString& baseName, const QString& extension);

// `folder` (absolute) with its last level created when it is missing.
QString EnsureFolderPath(const QString& folder);

// The folder GetUniqueTargetPath puts files for `folder` in, made nothing.
QString TargetFolderPath(const QString& folder);

// The cleaned base name ("Unknown" when nothing is left) and extension (no
// dots at either end) of the target files named after `fileName`.
void SplitTargetFileName(const QString& fileName, QString& base, QString& extension);

// parent/child with the child cleaned, created when missing (its parent is
// never created). A joined path over kMaxTargetPath has its child cut to fit
// when at least one character of it fits.
QString EnsureSubFolder(const QString& parent, const QString& child);

// Whether the folder the targets went to (`used`) carries another last level
// than the one asked for (`requested`): a name cleaned or cut to be usable.
bool TargetFolderRenamed(const QString& requested, const QString& used);

// The texts the system shows the user in message boxes, each written once.
// The window, the command line, the engine and the launcher all take them
// from here (header only: the vq_messages target), so that a refusal reads
// the same in every front end. They are the system's
// own texts, spelling included: change none without changing its tests.
// Constants: any thread.
#pragma once

#include <QCoreApplication>
#include <QLatin1String>
#include <QString>
#include <QtGlobal>

// One of these texts in the user's language (as it stands without a translator). A text
// with placeholders is translated before they are filled.
inline QString Translated(QLatin1String text) {
  return QCoreApplication::translate("Messages", text.data());
}

// Refusals of the source page: no file yet, and a file whose size is not shown yet.
inline constexpr QLatin1String kMsgNoSourceFile{
    QT_TRANSLATE_NOOP("Messages", "Please select NSF File using browse button.")};
inline constexpr QLatin1String kMsgSourceSizeNotShown{
    QT_TRANSLATE_NOOP("Messages", "Please select new NSF File using browse button.")};

// OK in the NSF file search without a file chosen.
inline constexpr QLatin1String kMsgNoSearchFileChosen{
    QT_TRANSLATE_NOOP("Messages", "Please select a NSF File")};

// Refusals of the operation page, in the order it checks.
inline constexpr QLatin1String kMsgNoTargetFolder{
    QT_TRANSLATE_NOOP("Messages", "Please select the folder path.")};
inline constexpr QLatin1String kMsgNoFolderTicked{
    QT_TRANSLATE_NOOP("Messages", "Please select at least one folder from folder list.")};
inline constexpr QLatin1String kMsgNoSizeLimit{
    QT_TRANSLATE_NOOP("Messages", "Please enter NSF File size.")};
// A size typed with a decimal point: %1 as typed, %2 the whole MB it comes to, %3 the unit.
inline constexpr QLatin1String kMsgSizeNotWhole{QT_TRANSLATE_NOOP(
    "Messages",
    "\"%1\" is not a whole number: the size is given in whole MB or GB (%2 MB for %1 %3).")};
inline constexpr QLatin1String kMsgSizeNotBelowSource{
    QT_TRANSLATE_NOOP("Messages", "Split size must be less than selected NSF size.")};
inline constexpr QLatin1String kMsgSizeRangeMb{QT_TRANSLATE_NOOP(
    "Messages", "NSF File's size should be between \"100 MB\" to \"102400 MB\".")};
inline constexpr QLatin1String kMsgSizeRangeGb{
    QT_TRANSLATE_NOOP("Messages", "NSF File's size should be between \"1 GB\" to \"100 GB\".")};
// A size limit below what an empty target holds; "<<N>>" the least limit taken.
inline constexpr QLatin1String kMsgSizeBelowEmptyTarget{QT_TRANSLATE_NOOP(
    "Messages", "Split size must be at least <<N>> bytes: an empty NSF File is that large.")};
// A size limit below what every part holds before its first document; "<<N>>" the least limit taken.
inline constexpr QLatin1String kMsgSizeBelowPartBase{
    QT_TRANSLATE_NOOP("Messages",
                      "Split size must be at least <<N>> bytes: every part holds an empty NSF "
                      "File, the source's access "
                      "list and the folders' designs.")};
inline constexpr QLatin1String kMsgSampleMissing{
    QT_TRANSLATE_NOOP("Messages", "Sample File dosen't exist please reinstall the software.")};

// Refusals of the range dialogs.
inline constexpr QLatin1String kMsgDateRangeOrder{
    QT_TRANSLATE_NOOP("Messages", "\"From\" Date must be less then or equal to \"To\" date.")};
inline constexpr QLatin1String kMsgYearRangeOrder{
    QT_TRANSLATE_NOOP("Messages", "\"From\" Year must be less then or equal to \"To\" year.")};

// The folder fill's stop question, and the range dialogs' other refusals.
inline constexpr QLatin1String kMsgFillStopQuestion{
    QT_TRANSLATE_NOOP("Messages", "Do you want to stop the process?")};
inline constexpr QLatin1String kMsgDateRangeDuplicate{
    QT_TRANSLATE_NOOP("Messages", "This Date range is already added")};
inline constexpr QLatin1String kMsgYearRangeDuplicate{
    QT_TRANSLATE_NOOP("Messages", "This year is range already added")};
inline constexpr QLatin1String kMsgSelectRow{
    QT_TRANSLATE_NOOP("Messages", "Please select atleast one row")};

// A source file that has no title; "<<NSF>>" stands for its path.
inline constexpr QLatin1String kMsgIncorrectFileFormat{
    QT_TRANSLATE_NOOP("Messages", "\"<<NSF>>\" Incorrect File Format.")};
inline constexpr QLatin1String kMsgPathPlaceholder{QT_TRANSLATE_NOOP("Messages", "<<NSF>>")};

// The stop question and the two ends of a run.
inline constexpr QLatin1String kMsgStopQuestion{
    QT_TRANSLATE_NOOP("Messages", "Are you sure you want to stop the process?")};
inline constexpr QLatin1String kMsgCompleted{
    QT_TRANSLATE_NOOP("Messages", "Process completed successfully.")};
inline constexpr QLatin1String kMsgStopped{
    QT_TRANSLATE_NOOP("Messages", "Process stoped by user.")};

// The end of a run that did not copy everything it was asked to. "<<N>>"
// stands for a number.
inline constexpr QLatin1String kMsgCountPlaceholder{QT_TRANSLATE_NOOP("Messages", "<<N>>")};
inline constexpr QLatin1String kMsgCompletedWithFailures{QT_TRANSLATE_NOOP(
    "Messages", "Process completed with <<N>> failed items: see the \"Failed Items\" column.")};
inline constexpr QLatin1String kMsgCompletedTargetsNotCreated{QT_TRANSLATE_NOOP(
    "Messages", "Process completed, but <<N>> target files could not be created.")};
inline constexpr QLatin1String kMsgNotInAnyTarget{
    QT_TRANSLATE_NOOP("Messages", "Source documents in no target file: <<N>>")};
// The "Status" of a folder whose own target file could not be created;
// "<<ERR>>" stands for the reason.
inline constexpr QLatin1String kMsgErrorPlaceholder{QT_TRANSLATE_NOOP("Messages", "<<ERR>>")};
inline constexpr QLatin1String kStatusTargetNotCreated{
    QT_TRANSLATE_NOOP("Messages", "Target not created: <<ERR>>")};
// The end of a run with folders whose documents were not copied, and such a folder's
// "Status": its entries could not be read ("<<ERR>>" the reason), or its design has no
// columns while it lists documents.
inline constexpr QLatin1String kMsgCompletedFoldersNotCopied{QT_TRANSLATE_NOOP(
    "Messages",
    "Process completed, but <<N>> folders were not copied: see the \"Status\" column.")};
inline constexpr QLatin1String kStatusFolderNotRead{
    QT_TRANSLATE_NOOP("Messages", "Not copied: <<ERR>>")};
inline constexpr QLatin1String kStatusNoColumns{
    QT_TRANSLATE_NOOP("Messages", "Not copied: its design has no columns")};
// A size part holding one document larger than the size limit.
inline constexpr QLatin1String kStatusOversized{QT_TRANSLATE_NOOP(
    "Messages", "Completed: a document larger than the size limit has this part to itself")};
// A folder's own file that would hold no document is not made.
inline constexpr QLatin1String kStatusNoFileMade{
    QT_TRANSLATE_NOOP("Messages", "No file made: the folder holds no document")};
// What the plan says of a file that would hold no document.
inline constexpr QLatin1String kPlanNotMade{
    QT_TRANSLATE_NOOP("Messages", "not made, the folder holds no document")};
inline constexpr QLatin1String kPlanNoDocument{
    QT_TRANSLATE_NOOP("Messages", "Warning: <<NSF>> would hold no document")};
// A size part whose one document is larger than the limit.
inline constexpr QLatin1String kPlanOversized{
    QT_TRANSLATE_NOOP("Messages", "one document larger than the size limit")};
// The source documents the plan puts in no file; "%1" stands for their number.
inline constexpr QLatin1String kPlanNotInAnyFile{
    QT_TRANSLATE_NOOP("Messages", "Documents in no file: %1")};
// The plan's last line: the files it would make and the documents they would hold.
inline constexpr QLatin1String kPlanTotals{QT_TRANSLATE_NOOP("Messages", "%1 files, %2 documents")};
// The plan's columns, in the command line's table and the preview dialog.
inline constexpr QLatin1String kPlanColumnFile{QT_TRANSLATE_NOOP("Messages", "File")};
inline constexpr QLatin1String kPlanColumnTitle{QT_TRANSLATE_NOOP("Messages", "Title")};
inline constexpr QLatin1String kPlanColumnDocuments{QT_TRANSLATE_NOOP("Messages", "Documents")};
inline constexpr QLatin1String kPlanColumnMegabytes{QT_TRANSLATE_NOOP("Messages", "MB")};
inline constexpr QLatin1String kPlanColumnFolders{QT_TRANSLATE_NOOP("Messages", "Folders")};
inline constexpr QLatin1String kPlanColumnSizeMegabytes{QT_TRANSLATE_NOOP("Messages", "Size (MB)")};
// The preview dialog's caption and its parts.
inline constexpr QLatin1String kPlanPreviewCaption{QT_TRANSLATE_NOOP("Messages", "Preview")};
inline constexpr QLatin1String kPlanFilesName{QT_TRANSLATE_NOOP("Messages", "Files")};
inline constexpr QLatin1String kPlanWarningsName{QT_TRANSLATE_NOOP("Messages", "Warnings")};
inline constexpr QLatin1String kPlanNoWarnings{QT_TRANSLATE_NOOP("Messages", "No warnings.")};
// Ranges of a date or year split that share days; "%1" and "%2" stand for them.
inline constexpr QLatin1String kPlanRangesOverlap{QT_TRANSLATE_NOOP(
    "Messages", "Warning: the ranges %1 and %2 overlap: a document of both goes to the first one")};
// Ranges that take no document of the source.
inline constexpr QLatin1String kPlanRangesHoldNothing{
    QT_TRANSLATE_NOOP("Messages", "Warning: no document lies in the ranges")};
// The files would take much more than the source; "%1" and "%2" stand for megabytes.
inline constexpr QLatin1String kPlanMuchLarger{QT_TRANSLATE_NOOP(
    "Messages", "Warning: the files would take about %1 MB, more than twice the source's %2 MB")};
// The title a file of the selected folders gets after the source's.
inline constexpr QLatin1String kTitleSelectedFolders{"(selected folders)"};
// After a file's title while it is written: a stopped or killed run leaves it so.
inline constexpr QLatin1String kTitleIncomplete{"(incomplete)"};
// What the report and the JSON say of each file made.
inline constexpr QLatin1String kFileCompleted{QT_TRANSLATE_NOOP("Messages", "Completed")};
inline constexpr QLatin1String kFileStopped{QT_TRANSLATE_NOOP("Messages", "Stopped")};
// A file a stopped run wrote whole, kept by the run that continued it, and its rows' status.
inline constexpr QLatin1String kFileKept{QT_TRANSLATE_NOOP("Messages", "Kept")};
inline constexpr QLatin1String kFileFinished{
    QT_TRANSLATE_NOOP("Messages", "Finished: begun by the stopped run")};
inline constexpr QLatin1String kStatusKept{
    QT_TRANSLATE_NOOP("Messages", "Kept: written whole by the stopped run")};
// The end of a run that continued a stopped one; "<<N>>" the files it kept.
inline constexpr QLatin1String kMsgRunContinued{QT_TRANSLATE_NOOP(
    "Messages",
    "Continued the stopped run recorded in the target folder; files kept as they were: <<N>>")};
// A stopped run's record in the target folder that this run did not continue.
inline constexpr QLatin1String kMsgRunRecordSetAside{QT_TRANSLATE_NOOP(
    "Messages",
    "The target folder's record of a stopped run is of another request or of the source before "
    "it changed: the run started anew.")};

// A report or JSON file that must not be written; "<<NSF>>" stands for its path.
inline constexpr QLatin1String kMsgOutputIsSource{
    QT_TRANSLATE_NOOP("Messages", "\"<<NSF>>\" is the source database: choose another file.")};
inline constexpr QLatin1String kMsgOutputLinksToSource{QT_TRANSLATE_NOOP(
    "Messages", "\"<<NSF>>\" leads to the source database: choose another file.")};
inline constexpr QLatin1String kMsgOutputIsTargetName{
    QT_TRANSLATE_NOOP("Messages",
                      "\"<<NSF>>\" lies in the target folder under a name a target file may take: "
                      "choose another file.")};
inline constexpr QLatin1String kMsgOutputIsDatabase{
    QT_TRANSLATE_NOOP("Messages", "\"<<NSF>>\" is an NSF database: choose another file.")};
inline constexpr QLatin1String kMsgOutputIsJournal{
    QT_TRANSLATE_NOOP("Messages", "\"<<NSF>>\" is a database's journal: choose another file.")};
inline constexpr QLatin1String kMsgOutputNotRegular{
    QT_TRANSLATE_NOOP("Messages", "\"<<NSF>>\" is not a regular file: choose another file.")};
inline constexpr QLatin1String kMsgOutputIsTargetFolder{
    QT_TRANSLATE_NOOP("Messages", "\"<<NSF>>\" is the target folder: choose another file.")};
inline constexpr QLatin1String kMsgOutputFolderMissing{QT_TRANSLATE_NOOP(
    "Messages", "The folder of \"<<NSF>>\" does not exist: choose another file.")};
inline constexpr QLatin1String kMsgOutputGivenTwice{QT_TRANSLATE_NOOP(
    "Messages", "\"<<NSF>>\" is given for both --json and --report: choose another file.")};
inline constexpr QLatin1String kMsgOutputIsTarget{QT_TRANSLATE_NOOP(
    "Messages", "\"<<NSF>>\" leads to a target file of the run: choose another file.")};
inline constexpr QLatin1String kMsgOutputIsRunRecord{QT_TRANSLATE_NOOP(
    "Messages", "\"<<NSF>>\" is the target folder's run record: choose another file.")};

// A user folder whose name has more levels than the tree shows: %1 the
// level count shown, %2 the start of the name.
inline constexpr QLatin1String kMsgFolderLevelsCut{QT_TRANSLATE_NOOP(
    "Messages",
    "Folder \"%2\" has more than %1 levels: the levels from level %1 on are shown as one item.")};
// The last line of the window's message of fill notes when it lists only some: %1 the rest.
inline constexpr QLatin1String kMsgMoreFillNotes{QT_TRANSLATE_NOOP("Messages", "... and %1 more.")};
// A folder list that could not be read: %1 the source path, %2 the reason.
inline constexpr QLatin1String kMsgFolderFillFailed{
    QT_TRANSLATE_NOOP("Messages", "Cannot read the folders of \"%1\": %2")};
// A target database that could not be made: %1 its path, %2 the reason.
inline constexpr QLatin1String kMsgCannotCreateTarget{
    QT_TRANSLATE_NOOP("Messages", "Cannot create \"%1\": %2")};
// The reason a target could not be made when its disk has no room left.
inline constexpr QLatin1String kMsgDiskFull{QT_TRANSLATE_NOOP("Messages", "The disk is full")};
// An output file of the run that could not be written: %1 its path, %2 the reason.
inline constexpr QLatin1String kMsgCannotWriteFile{
    QT_TRANSLATE_NOOP("Messages", "Cannot write \"%1\": %2")};
// The target folder's name had to be changed: %1 as asked, %2 as used.
inline constexpr QLatin1String kMsgTargetFolderRenamed{QT_TRANSLATE_NOOP(
    "Messages", "Target folder \"%1\" cannot be used as named: the files were written to \"%2\".")};

// A report name the ".html" ending made into an existing file's: %1 its path.
inline constexpr QLatin1String kMsgReplaceExistingFile{
    QT_TRANSLATE_NOOP("Messages", "\"%1\" already exists.\nDo you want to replace it?")};

// A target folder on a disk with less room than the new files may take: %1 the folder,
// %2 the bytes free, %3 the estimate.
inline constexpr QLatin1String kMsgTargetLowOnSpace{QT_TRANSLATE_NOOP(
    "Messages",
    "The disk of \"%1\" has %2 bytes free; the new files may need about %3 bytes.\n"
    "Do you want to go on?")};

// The source held locked by another program through several reads in a row:
// %1 its path.
inline constexpr QLatin1String kMsgSourceHeldElsewhere{
    QT_TRANSLATE_NOOP("Messages",
                      "\"%1\" is held locked by another program: the run stops. Close that program "
                      "and split again.")};

// A file or folder name given on the command line that is not UTF-8: %1 the
// name as it can be shown.
inline constexpr QLatin1String kMsgNameNotUtf8{QT_TRANSLATE_NOOP(
    "Messages", "\"%1\" is not valid UTF-8: rename it, or give a name in UTF-8.")};

// After the status page's report export; the two lines of one question.
inline constexpr QLatin1String kMsgReportSavedOpen{QT_TRANSLATE_NOOP(
    "Messages", "Report saved successfully in HTML format.\nDo you want to open report?")};

// Help, Home Page or a folder that no program of the desktop would open: %1 what.
inline constexpr QLatin1String kMsgNoDesktopHandler{QT_TRANSLATE_NOOP(
    "Messages",
    "No program could be started to open \"%1\": open it yourself or set a default "
    "program for it.")};

// A second start of the manager while one runs.
inline constexpr QLatin1String kMsgAnotherInstance{
    QT_TRANSLATE_NOOP("Messages", "Another instance running.")};

// The launcher's refusals: no manager beside it ("<<EXE_NAME>>" stands for the manager's
// file name), and no Notes program directory registered.
inline constexpr QLatin1String kMsgExeNamePlaceholder{
    QT_TRANSLATE_NOOP("Messages", "<<EXE_NAME>>")};
inline constexpr QLatin1String kMsgManagerMissing{
    QT_TRANSLATE_NOOP("Messages", "Can not find \"<<EXE_NAME>>\". Please reinstall the software")};
inline constexpr QLatin1String kMsgNotesMissing{QT_TRANSLATE_NOOP(
    "Messages",
    "Lotus Notes is not installed in your system or maybe not configured properly. "
    "\n\r\n\rPlease Installed Lotus Note and configure it properly, and then install the "
    "software")};
// Written to stderr after kMsgNotesMissing: which value the launcher reads and how to set it.
// %1 the first key looked up, %2 the machine hive's file.
inline constexpr QLatin1String kMsgNotesMissingHint{QT_TRANSLATE_NOOP(
    "Messages",
    "The launcher reads the value \"Path\" of [%1] in the machine hive %2 (the package's "
    "configuration file). Register the Notes program folder there with\n"
    "  vq-reg add HKLM \"%1\" Path /path/to/notes\n"
    "or by editing that file (Path=/path/to/notes under [%1]).")};

// A file in Notes' own on-disk format, refused where a database of ours is needed: %1 its
// path, %2 its ODS version, %3 its title.
inline constexpr QLatin1String kMsgNotesOwnFormat{QT_TRANSLATE_NOOP(
    "Messages",
    "\"%1\" is a Notes database in Notes' own format (ODS %2, \"%3\"); Velmora Quendra splits "
    "databases stored in its own format.")};
// The same when its header cannot be read: %1 its path, %2 the reason (below).
inline constexpr QLatin1String kMsgNotesOwnFormatUnread{QT_TRANSLATE_NOOP(
    "Messages",
    "\"%1\" is a Notes database in Notes' own format whose header cannot be read (%2); "
    "Velmora Quendra splits databases stored in its own format.")};
// quendra-nsf info on such a file: %1 the ODS version.
inline constexpr QLatin1String kMsgOdsFormatLine{
    QT_TRANSLATE_NOOP("Messages", "Format: Notes database, ODS %1")};
inline constexpr QLatin1String kMsgOdsOwnFormatLine{QT_TRANSLATE_NOOP(
    "Messages",
    "This file is in Notes' own format, not in the format Velmora Quendra stores and splits.")};
// Why a file in Notes' own format was not read; %1 the ODS version.
inline constexpr QLatin1String kMsgOdsCannotOpen{
    QT_TRANSLATE_NOOP("Messages", "the file cannot be opened")};
inline constexpr QLatin1String kMsgOdsNotNotesFormat{
    QT_TRANSLATE_NOOP("Messages", "it is not a Notes database in Notes' own format")};
inline constexpr QLatin1String kMsgOdsHeaderCut{
    QT_TRANSLATE_NOOP("Messages", "the file ends inside its header")};
inline constexpr QLatin1String kMsgOdsVersionUnknown{
    QT_TRANSLATE_NOOP("Messages", "ODS %1 is a version this program does not know")};
inline constexpr QLatin1String kMsgOdsEncrypted{
    QT_TRANSLATE_NOOP("Messages", "it is locally encrypted")};
inline constexpr QLatin1String kMsgOdsFileCut{
    QT_TRANSLATE_NOOP("Messages", "the file is shorter than its header records")};
// quendra-nsf list, info and the split's preview when the notes cannot be read: %1 the
// path, %2 the reason.
inline constexpr QLatin1String kMsgOdsNotesUnread{
    QT_TRANSLATE_NOOP("Messages", "The notes of \"%1\" cannot be read: %2.")};
// quendra-split on such a file: %1 its path. A run that would write, and a split by
// folders (even --plan), are refused before anything is made.
inline constexpr QLatin1String kMsgRealSplitNotRead{QT_TRANSLATE_NOOP(
    "Messages",
    "\"%1\" is a Notes database in Notes' own format; writing its parts needs what is not "
    "read yet (folder membership, attachments, bodies), so nothing was made. --tree and "
    "--plan show what a split would do.")};
inline constexpr QLatin1String kMsgRealSplitNeedsFolders{QT_TRANSLATE_NOOP(
    "Messages",
    "\"%1\" is a Notes database in Notes' own format; a split by folders or of chosen "
    "folders needs folder membership, which is not read yet, so nothing was made.")};
// The one row of a plan made from the documents' summaries.
inline constexpr QLatin1String kMsgRealPlanRow{QT_TRANSLATE_NOOP("Messages", "(All documents)")};
inline constexpr QLatin1String kMsgOdsStructureUnread{
    QT_TRANSLATE_NOOP("Messages", "a part of the file past its header is not whole")};

// quendra-split --batch. A source that cannot be split as given, %1 its path.
inline constexpr QLatin1String kMsgBatchSameTarget{QT_TRANSLATE_NOOP(
    "Messages", "\"%1\" maps to the target folder of another source (\"%2\"): neither is split.")};
inline constexpr QLatin1String kMsgBatchReservedName{
    QT_TRANSLATE_NOOP("Messages", "\"%1\" maps to the batch's own folder: rename it.")};
inline constexpr QLatin1String kMsgBatchUnreadableEntry{
    QT_TRANSLATE_NOOP("Messages", "\"%1\" cannot be read: %2")};
// The target root at or below the source folder: %1 the target root, %2 the folder.
inline constexpr QLatin1String kMsgBatchTargetInSources{QT_TRANSLATE_NOOP(
    "Messages",
    "The target folder \"%1\" lies in the source folder \"%2\": the batch would split its "
    "own output. Choose a target folder outside it.")};
inline constexpr QLatin1String kMsgBatchNoSources{
    QT_TRANSLATE_NOOP("Messages", "No sources in \"%1\".")};
inline constexpr QLatin1String kMsgBatchCannotReadList{
    QT_TRANSLATE_NOOP("Messages", "Cannot read the list \"%1\": %2")};
inline constexpr QLatin1String kMsgBatchStateBusy{QT_TRANSLATE_NOOP(
    "Messages",
    "Another batch is running into \"%1\" with the same state file: wait for it to end.")};
inline constexpr QLatin1String kMsgBatchCannotWriteState{
    QT_TRANSLATE_NOOP("Messages", "Cannot write the state file \"%1\": %2")};
inline constexpr QLatin1String kMsgBatchNoStateFolder{
    QT_TRANSLATE_NOOP("Messages", "its folder cannot be made")};
inline constexpr QLatin1String kMsgBatchNotAFile{
    QT_TRANSLATE_NOOP("Messages", "not a regular file")};
inline constexpr QLatin1String kMsgBatchNoState{
    QT_TRANSLATE_NOOP("Messages", "No batch state in \"%1\".")};
// An earlier target folder that could not be moved aside: %1 it, %2 the reason.
inline constexpr QLatin1String kMsgBatchCannotSetAside{
    QT_TRANSLATE_NOOP("Messages", "Cannot move \"%1\" aside: %2")};
// A child split that ended by a signal it was not sent by the batch: %1 the signal.
inline constexpr QLatin1String kMsgBatchChildCrashed{
    QT_TRANSLATE_NOOP("Messages", "quendra-split ended by signal %1")};
inline constexpr QLatin1String kMsgBatchChildStopped{
    QT_TRANSLATE_NOOP("Messages", "Stopped before its end")};
inline constexpr QLatin1String kMsgBatchChildNotStarted{
    QT_TRANSLATE_NOOP("Messages", "quendra-split could not be started: %1")};
// The batch stopped starting sources: the disk is full; %1 the target root.
inline constexpr QLatin1String kMsgBatchDiskFull{
    QT_TRANSLATE_NOOP("Messages", "The disk of \"%1\" is full: no new source was started.")};
// A source started by a batch that ended (was killed) before the source's end.
inline constexpr QLatin1String kMsgBatchEndedFirst{
    QT_TRANSLATE_NOOP("Messages", "The batch ended before this source did")};
// The batch summary's column titles, in their order, its totals (%1 the sources, %2 the
// counts by outcome, %3 the documents, %4 and %5 the bytes in and out, %6 the files made),
// a folder set aside (%1 the source, %2 the folder) and the report's title.
inline constexpr QLatin1String kMsgBatchColumnTitles[] = {
    QLatin1String(QT_TRANSLATE_NOOP("Messages", "Source")),
    QLatin1String(QT_TRANSLATE_NOOP("Messages", "Outcome")),
    QLatin1String(QT_TRANSLATE_NOOP("Messages", "Documents")),
    QLatin1String(QT_TRANSLATE_NOOP("Messages", "Bytes in")),
    QLatin1String(QT_TRANSLATE_NOOP("Messages", "Bytes out")),
    QLatin1String(QT_TRANSLATE_NOOP("Messages", "Files")),
    QLatin1String(QT_TRANSLATE_NOOP("Messages", "Reason"))};
inline constexpr QLatin1String kMsgBatchTotals{
    QT_TRANSLATE_NOOP("Messages", "Total: %1 sources (%2); %3 documents; %4 in, %5 out; %6 files")};
inline constexpr QLatin1String kMsgBatchSetAside{
    QT_TRANSLATE_NOOP("Messages", "Set aside: %1: %2")};
inline constexpr QLatin1String kMsgBatchReportTitle{QT_TRANSLATE_NOOP("Messages", "Batch split")};
inline constexpr QLatin1String kMsgBatchReportTarget{
    QT_TRANSLATE_NOOP("Messages", "Target folder: %1")};
// The last line of a batch's summary; %1 the sources not split.
inline constexpr QLatin1String kMsgBatchAllDone{
    QT_TRANSLATE_NOOP("Messages", "Batch completed: every source was split.")};
inline constexpr QLatin1String kMsgBatchNotAllDone{QT_TRANSLATE_NOOP(
    "Messages", "Batch completed with %1 sources not split: see the \"Outcome\" column.")};

// A language chosen in the View menu: the texts change at the next start.
inline constexpr QLatin1String kMsgLanguageNextStart{QT_TRANSLATE_NOOP(
    "Messages", "The language you chose is used the next time Velmora Quendra starts.")};
// "--lang de" where the German translation is not beside the program; %1 the program.
inline constexpr QLatin1String kMsgTranslationMissing{
    QT_TRANSLATE_NOOP("Messages", "%1: the German translation is not installed")};

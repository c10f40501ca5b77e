// The texts the system shows the user in message boxes, each written once.
// The window, the command line, the engine and the launcher all take them
// from here (header only: the vq_messages target), so that a refusal reads
// the same in every front end. They are the system's
// own texts, spelling included: change none without changing its tests.
// Constants: any thread.
#pragma once

#include <QLatin1String>

// Refusals of the source page: no file yet, and a file whose size is not shown yet.
inline constexpr QLatin1String kMsgNoSourceFile{"Please select NSF File using browse button."};
inline constexpr QLatin1String kMsgSourceSizeNotShown{
    "Please select new NSF File using browse button."};

// OK in the NSF file search without a file chosen.
inline constexpr QLatin1String kMsgNoSearchFileChosen{"Please select a NSF File"};

// Refusals of the operation page, in the order it checks.
inline constexpr QLatin1String kMsgNoTargetFolder{"Please select the folder path."};
inline constexpr QLatin1String kMsgNoFolderTicked{
    "Please select at least one folder from folder list."};
inline constexpr QLatin1String kMsgNoSizeLimit{"Please enter NSF File size."};
// A size typed with a decimal point: %1 as typed, %2 the whole MB it comes to, %3 the unit.
inline constexpr QLatin1String kMsgSizeNotWhole{
    "\"%1\" is not a whole number: the size is given in whole MB or GB (%2 MB for %1 %3)."};
inline constexpr QLatin1String kMsgSizeNotBelowSource{
    "Split size must be less than selected NSF size."};
inline constexpr QLatin1String kMsgSizeRangeMb{
    "NSF File's size should be between \"100 MB\" to \"102400 MB\"."};
inline constexpr QLatin1String kMsgSizeRangeGb{
    "NSF File's size should be between \"1 GB\" to \"100 GB\"."};
// A size limit below what an empty target holds; "<<N>>" the least limit taken.
inline constexpr QLatin1String kMsgSizeBelowEmptyTarget{
    "Split size must be at least <<N>> bytes: an empty NSF File is that large."};
// A size limit below what every part holds before its first document; "<<N>>" the least limit taken.
inline constexpr QLatin1String kMsgSizeBelowPartBase{
    "Split size must be at least <<N>> bytes: every part holds an empty NSF File, the source's access "
    "list and the folders' designs."};
inline constexpr QLatin1String kMsgSampleMissing{
    "Sample File dosen't exist please reinstall the software."};

// Refusals of the range dialogs.
inline constexpr QLatin1String kMsgDateRangeOrder{
    "\"From\" Date must be less then or equal to \"To\" date."};
inline constexpr QLatin1String kMsgYearRangeOrder{
    "\"From\" Year must be less then or equal to \"To\" year."};

// The folder fill's stop question, and the range dialogs' other refusals.
inline constexpr QLatin1String kMsgFillStopQuestion{"Do you want to stop the process?"};
inline constexpr QLatin1String kMsgDateRangeDuplicate{"This Date range is already added"};
inline constexpr QLatin1String kMsgYearRangeDuplicate{"This year is range already added"};
inline constexpr QLatin1String kMsgSelectRow{"Please select atleast one row"};

// A source file that has no title; "<<NSF>>" stands for its path.
inline constexpr QLatin1String kMsgIncorrectFileFormat{"\"<<NSF>>\" Incorrect File Format."};
inline constexpr QLatin1String kMsgPathPlaceholder{"<<NSF>>"};

// The stop question and the two ends of a run.
inline constexpr QLatin1String kMsgStopQuestion{"Are you sure you want to stop the process?"};
inline constexpr QLatin1String kMsgCompleted{"Process completed successfully."};
inline constexpr QLatin1String kMsgStopped{"Process stoped by user."};

// The end of a run that did not copy everything it was asked to. "<<N>>"
// stands for a number.
inline constexpr QLatin1String kMsgCountPlaceholder{"<<N>>"};
inline constexpr QLatin1String kMsgCompletedWithFailures{
    "Process completed with <<N>> failed items: see the \"Failed Items\" column."};
inline constexpr QLatin1String kMsgCompletedTargetsNotCreated{
    "Process completed, but <<N>> target files could not be created."};
inline constexpr QLatin1String kMsgNotInAnyTarget{"Source documents in no target file: <<N>>"};
// The "Status" of a folder whose own target file could not be created;
// "<<ERR>>" stands for the reason.
inline constexpr QLatin1String kMsgErrorPlaceholder{"<<ERR>>"};
inline constexpr QLatin1String kStatusTargetNotCreated{"Target not created: <<ERR>>"};
// The end of a run with folders whose documents were not copied, and such a folder's
// "Status": its entries could not be read ("<<ERR>>" the reason), or its design has no
// columns while it lists documents.
inline constexpr QLatin1String kMsgCompletedFoldersNotCopied{
    "Process completed, but <<N>> folders were not copied: see the \"Status\" column."};
inline constexpr QLatin1String kStatusFolderNotRead{"Not copied: <<ERR>>"};
inline constexpr QLatin1String kStatusNoColumns{"Not copied: its design has no columns"};
// A size part holding one document larger than the size limit.
inline constexpr QLatin1String kStatusOversized{
    "Completed: a document larger than the size limit has this part to itself"};

// A report or JSON file that must not be written; "<<NSF>>" stands for its path.
inline constexpr QLatin1String kMsgOutputIsSource{
    "\"<<NSF>>\" is the source database: choose another file."};
inline constexpr QLatin1String kMsgOutputLinksToSource{
    "\"<<NSF>>\" leads to the source database: choose another file."};
inline constexpr QLatin1String kMsgOutputIsTargetName{
    "\"<<NSF>>\" lies in the target folder under a name a target file may take: "
    "choose another file."};
inline constexpr QLatin1String kMsgOutputIsDatabase{
    "\"<<NSF>>\" is an NSF database: choose another file."};
inline constexpr QLatin1String kMsgOutputIsJournal{
    "\"<<NSF>>\" is a database's journal: choose another file."};
inline constexpr QLatin1String kMsgOutputNotRegular{
    "\"<<NSF>>\" is not a regular file: choose another file."};
inline constexpr QLatin1String kMsgOutputIsTargetFolder{
    "\"<<NSF>>\" is the target folder: choose another file."};
inline constexpr QLatin1String kMsgOutputFolderMissing{
    "The folder of \"<<NSF>>\" does not exist: choose another file."};
inline constexpr QLatin1String kMsgOutputGivenTwice{
    "\"<<NSF>>\" is given for both --json and --report: choose another file."};
inline constexpr QLatin1String kMsgOutputIsTarget{
    "\"<<NSF>>\" leads to a target file of the run: choose another file."};

// A user folder whose name has more levels than the tree shows: %1 the
// level count shown, %2 the start of the name.
inline constexpr QLatin1String kMsgFolderLevelsCut{
    "Folder \"%2\" has more than %1 levels: the levels from level %1 on are shown as one item."};
// The last line of the window's message of fill notes when it lists only some: %1 the rest.
inline constexpr QLatin1String kMsgMoreFillNotes{"... and %1 more."};
// A folder list that could not be read: %1 the source path, %2 the reason.
inline constexpr QLatin1String kMsgFolderFillFailed{"Cannot read the folders of \"%1\": %2"};
// A target database that could not be made: %1 its path, %2 the reason.
inline constexpr QLatin1String kMsgCannotCreateTarget{"Cannot create \"%1\": %2"};
// The reason a target could not be made when its disk has no room left.
inline constexpr QLatin1String kMsgDiskFull{"The disk is full"};
// An output file of the run that could not be written: %1 its path, %2 the reason.
inline constexpr QLatin1String kMsgCannotWriteFile{"Cannot write \"%1\": %2"};
// The target folder's name had to be changed: %1 as asked, %2 as used.
inline constexpr QLatin1String kMsgTargetFolderRenamed{
    "Target folder \"%1\" cannot be used as named: the files were written to \"%2\"."};

// A report name the ".html" ending made into an existing file's: %1 its path.
inline constexpr QLatin1String kMsgReplaceExistingFile{
    "\"%1\" already exists.\nDo you want to replace it?"};

// A target folder on a disk with less room than the new files may take: %1 the folder,
// %2 the bytes free, %3 the estimate.
inline constexpr QLatin1String kMsgTargetLowOnSpace{
    "The disk of \"%1\" has %2 bytes free; the new files may need about %3 bytes.\n"
    "Do you want to go on?"};

// The source held locked by another program through several reads in a row:
// %1 its path.
inline constexpr QLatin1String kMsgSourceHeldElsewhere{
    "\"%1\" is held locked by another program: the run stops. Close that program and split again."};

// A file or folder name given on the command line that is not UTF-8: %1 the
// name as it can be shown.
inline constexpr QLatin1String kMsgNameNotUtf8{
    "\"%1\" is not valid UTF-8: rename it, or give a name in UTF-8."};

// After the status page's report export; the two lines of one question.
inline constexpr QLatin1String kMsgReportSavedOpen{
    "Report saved successfully in HTML format.\nDo you want to open report?"};

// Help, Home Page or a folder that no program of the desktop would open: %1 what.
inline constexpr QLatin1String kMsgNoDesktopHandler{
    "No program could be started to open \"%1\": open it yourself or set a default "
    "program for it."};

// A second start of the manager while one runs.
inline constexpr QLatin1String kMsgAnotherInstance{"Another instance running."};

// The launcher's refusals: no manager beside it ("<<EXE_NAME>>" stands for the manager's
// file name), and no Notes program directory registered.
inline constexpr QLatin1String kMsgExeNamePlaceholder{"<<EXE_NAME>>"};
inline constexpr QLatin1String kMsgManagerMissing{
    "Can not find \"<<EXE_NAME>>\". Please reinstall the software"};
inline constexpr QLatin1String kMsgNotesMissing{
    "Lotus Notes is not installed in your system or maybe not configured properly. "
    "\n\r\n\rPlease Installed Lotus Note and configure it properly, and then install the "
    "software"};
// Written to stderr after kMsgNotesMissing: which value the launcher reads and how to set it.
// %1 the first key looked up, %2 the machine hive's file.
inline constexpr QLatin1String kMsgNotesMissingHint{
    "The launcher reads the value \"Path\" of [%1] in the machine hive %2 (the package's "
    "configuration file). Register the Notes program folder there with\n"
    "  vq-reg add HKLM \"%1\" Path /path/to/notes\n"
    "or by editing that file (Path=/path/to/notes under [%1])."};

// A file in Notes' own on-disk format, refused where a database of ours is needed: %1 its
// path, %2 its ODS version, %3 its title.
inline constexpr QLatin1String kMsgNotesOwnFormat{
    "\"%1\" is a Notes database in Notes' own format (ODS %2, \"%3\"); Velmora Quendra splits "
    "databases stored in its own format."};
// The same when its header cannot be read: %1 its path, %2 the reason (below).
inline constexpr QLatin1String kMsgNotesOwnFormatUnread{
    "\"%1\" is a Notes database in Notes' own format whose header cannot be read (%2); "
    "Velmora Quendra splits databases stored in its own format."};
// quendra-nsf info on such a file: %1 the ODS version.
inline constexpr QLatin1String kMsgOdsFormatLine{"Format: Notes database, ODS %1"};
inline constexpr QLatin1String kMsgOdsOwnFormatLine{
    "This file is in Notes' own format, not in the format Velmora Quendra stores and splits."};
// Why a file in Notes' own format was not read; %1 the ODS version.
inline constexpr QLatin1String kMsgOdsCannotOpen{"the file cannot be opened"};
inline constexpr QLatin1String kMsgOdsNotNotesFormat{
    "it is not a Notes database in Notes' own format"};
inline constexpr QLatin1String kMsgOdsHeaderCut{"the file ends inside its header"};
inline constexpr QLatin1String kMsgOdsVersionUnknown{"ODS %1 is a version this program does not know"};
inline constexpr QLatin1String kMsgOdsEncrypted{"it is locally encrypted"};
inline constexpr QLatin1String kMsgOdsFileCut{"the file is shorter than its header records"};
// quendra-nsf list, info and the split's preview when the notes cannot be read: %1 the
// path, %2 the reason.
inline constexpr QLatin1String kMsgOdsNotesUnread{"The notes of \"%1\" cannot be read: %2."};
// quendra-split on such a file: %1 its path. A run that would write, and a split by
// folders (even --plan), are refused before anything is made.
inline constexpr QLatin1String kMsgRealSplitNotRead{
    "\"%1\" is a Notes database in Notes' own format; writing its parts needs what is not "
    "read yet (folder membership, attachments, bodies), so nothing was made. --tree and "
    "--plan show what a split would do."};
inline constexpr QLatin1String kMsgRealSplitNeedsFolders{
    "\"%1\" is a Notes database in Notes' own format; a split by folders or of chosen "
    "folders needs folder membership, which is not read yet, so nothing was made."};
// The one row of a plan made from the documents' summaries.
inline constexpr QLatin1String kMsgRealPlanRow{"(All documents)"};
inline constexpr QLatin1String kMsgOdsStructureUnread{
    "a part of the file past its header is not whole"};

// quendra-split --batch. A source that cannot be split as given, %1 its path.
inline constexpr QLatin1String kMsgBatchSameTarget{
    "\"%1\" maps to the target folder of another source (\"%2\"): neither is split."};
inline constexpr QLatin1String kMsgBatchReservedName{
    "\"%1\" maps to the batch's own folder: rename it."};
inline constexpr QLatin1String kMsgBatchUnreadableEntry{"\"%1\" cannot be read: %2"};
// The target root at or below the source folder: %1 the target root, %2 the folder.
inline constexpr QLatin1String kMsgBatchTargetInSources{
    "The target folder \"%1\" lies in the source folder \"%2\": the batch would split its "
    "own output. Choose a target folder outside it."};
inline constexpr QLatin1String kMsgBatchNoSources{"No sources in \"%1\"."};
inline constexpr QLatin1String kMsgBatchCannotReadList{"Cannot read the list \"%1\": %2"};
inline constexpr QLatin1String kMsgBatchStateBusy{
    "Another batch is running into \"%1\" with the same state file: wait for it to end."};
inline constexpr QLatin1String kMsgBatchCannotWriteState{"Cannot write the state file \"%1\": %2"};
inline constexpr QLatin1String kMsgBatchNoStateFolder{"its folder cannot be made"};
inline constexpr QLatin1String kMsgBatchNotAFile{"not a regular file"};
inline constexpr QLatin1String kMsgBatchNoState{"No batch state in \"%1\"."};
// An earlier target folder that could not be moved aside: %1 it, %2 the reason.
inline constexpr QLatin1String kMsgBatchCannotSetAside{"Cannot move \"%1\" aside: %2"};
// A child split that ended by a signal it was not sent by the batch: %1 the signal.
inline constexpr QLatin1String kMsgBatchChildCrashed{"quendra-split ended by signal %1"};
inline constexpr QLatin1String kMsgBatchChildStopped{"Stopped before its end"};
inline constexpr QLatin1String kMsgBatchChildNotStarted{"quendra-split could not be started: %1"};
// The batch stopped starting sources: the disk is full; %1 the target root.
inline constexpr QLatin1String kMsgBatchDiskFull{
    "The disk of \"%1\" is full: no new source was started."};
// A source started by a batch that ended (was killed) before the source's end.
inline constexpr QLatin1String kMsgBatchEndedFirst{"The batch ended before this source did"};
// The batch summary's column titles, in their order, its totals (%1 the sources, %2 the
// counts by outcome, %3 the documents, %4 and %5 the bytes in and out, %6 the files made),
// a folder set aside (%1 the source, %2 the folder) and the report's title.
inline constexpr QLatin1String kMsgBatchColumnTitles[] = {
    QLatin1String("Source"),   QLatin1String("Outcome"),   QLatin1String("Documents"),
    QLatin1String("Bytes in"), QLatin1String("Bytes out"), QLatin1String("Files"),
    QLatin1String("Reason")};
inline constexpr QLatin1String kMsgBatchTotals{
    "Total: %1 sources (%2); %3 documents; %4 in, %5 out; %6 files"};
inline constexpr QLatin1String kMsgBatchSetAside{"Set aside: %1: %2"};
inline constexpr QLatin1String kMsgBatchReportTitle{"Batch split"};
inline constexpr QLatin1String kMsgBatchReportTarget{"Target folder: %1"};
// The last line of a batch's summary; %1 the sources not split.
inline constexpr QLatin1String kMsgBatchAllDone{"Batch completed: every source was split."};
inline constexpr QLatin1String kMsgBatchNotAllDone{
    "Batch completed with %1 sources not split: see the \"Outcome\" column."};

// The texts the system shows the user in message boxes, each written once.
// The window, the command line and the engine all take them from here, so
// that a refusal reads the same in every front end. They are the system's
// own texts, spelling included: change none without changing its tests.
#pragma once

#include <QLatin1String>

// Refusals of the operation page, in the order it checks.
inline constexpr QLatin1String kMsgNoTargetFolder{"Please select the folder path."};
inline constexpr QLatin1String kMsgNoFolderTicked{
    "Please select at least one folder from folder list."};
inline constexpr QLatin1String kMsgNoSizeLimit{"Please enter NSF File size."};
inline constexpr QLatin1String kMsgSizeNotBelowSource{
    "Split size must be less than selected NSF size."};
inline constexpr QLatin1String kMsgSizeRangeMb{
    "NSF File's size should be between \"100 MB\" to \"102400 MB\"."};
inline constexpr QLatin1String kMsgSizeRangeGb{
    "NSF File's size should be between \"1 GB\" to \"100 GB\"."};
inline constexpr QLatin1String kMsgSampleMissing{
    "Sample File dosen't exist please reinstall the software."};

// Refusals of the range dialogs.
inline constexpr QLatin1String kMsgDateRangeOrder{
    "\"From\" Date must be less then or equal to \"To\" date."};
inline constexpr QLatin1String kMsgYearRangeOrder{
    "\"From\" Year must be less then or equal to \"To\" year."};

// A source file that has no title; "<<NSF>>" stands for its path.
inline constexpr QLatin1String kMsgIncorrectFileFormat{"\"<<NSF>>\" Incorrect File Format."};
inline constexpr QLatin1String kMsgPathPlaceholder{"<<NSF>>"};

// The stop question and the two ends of a run.
inline constexpr QLatin1String kMsgStopQuestion{"Are you sure you want to stop the process?"};
inline constexpr QLatin1String kMsgCompleted{"Process completed successfully."};
inline constexpr QLatin1String kMsgStopped{"Process stoped by user."};

// After the status page's report export; the two lines of one question.
inline constexpr QLatin1String kMsgReportSavedOpen{
    "Report saved successfully in HTML format.\nDo you want to open report?"};

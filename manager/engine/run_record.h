// RunRecord: what a split has made in its target folder, kept there as ".quendra-run.json"
// so that the same request run again continues where a stopped or killed run ended.
//
// A record names its request (RunRequestKey: the source's path, size and modification
// time, the operation and its options, the ticked folders), how many of the plan's files
// were written whole, and each file made: its name in the folder, the plan's file it was
// made for, its title, whether it was written whole and its status rows. What a file not
// written whole holds is read from the file itself: it keeps what was committed.
//
// Thread: plain values; the reads and writes run on the calling thread.
#pragma once

#include "manager/engine/split_request.h"
#include "manager/engine/status_rows.h"

#include <QJsonObject>
#include <QString>

#include <vector>

// The record's name in the target folder: hidden, beside the files it names.
inline constexpr const char* kRunRecordName = ".quendra-run.json";

struct RunRecordFile {
  QString name;                       // the file's name in the target folder
  int planned = 0;                    // the plan's file it was made for, from 0
  QString title;                      // its title once written whole
  bool finished = false;              // written whole: its last document is in and its title set
  std::vector<StatusRowValues> rows;  // its rows as the run ended them (written whole only)
};

struct RunRecord {
  QJsonObject request;  // RunRequestKey of the run
  int filesDone = 0;    // the plan's files written whole, in the plan's order
  bool ended = false;   // the run came to its end: nothing is left to continue
  std::vector<RunRecordFile> files;
};

// The record's path for the target folder `targetFolder` (as GetUniqueTargetPath names it).
QString RunRecordPath(const QString& targetFolder);

// What tells one request from another, the source's state included: a record of another key
// is not continued.
QJsonObject RunRequestKey(const SplitRequest& request);

// Reads `path`; false when there is none or it cannot be read as a record.
bool ReadRunRecord(const QString& path, RunRecord* record);

// Replaces `path` whole (a new file written beside it, then renamed): a kill at any moment
// leaves the record before or the record after.
bool WriteRunRecord(const QString& path, const RunRecord& record, QString& errorText);

// The operation page's look at the target folder before a run starts: can new files be made
// there, and is there room for them. A folder that does not exist yet is made by the run, so
// the nearest folder above it is the one asked.
#pragma once

#include <QString>

#include <cstdint>

class QWidget;

namespace vq::kit {
class IDialogs;
}

// False when no file can be made in `folder`, with the reason (naming the folder) in
// `errorText`. Tries a new file there: permissions alone do not tell (a read-only disk).
bool CanMakeFilesIn(const QString& folder, QString& errorText);

// Bytes free where `folder` would be; -1 when unknown.
std::int64_t FreeBytesFor(const QString& folder);

// Refuses with a message a folder no file can be made in; when fewer bytes are free there
// than `neededBytes` (an estimate: -1 or 0 skips the look), asks whether to go on anyway.
// True when the run may start.
bool ConfirmTargetFolder(vq::kit::IDialogs& dialogs, QWidget* owner, const QString& folder,
                         std::int64_t neededBytes);

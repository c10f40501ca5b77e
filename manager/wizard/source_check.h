// The source page's check of a chosen file before it lets the user on: the file must open
// as a Notes database, as the folder fill and the split will open it.
#pragma once

#include <QString>

class CVelmoraNSFFileManager;

// Opens `path` with `source` and closes it again. False when it does not open, with the
// reason in `errorText`, which always names the file.
bool CheckSourceOpens(CVelmoraNSFFileManager& source, const QString& path, QString& errorText);

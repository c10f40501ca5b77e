// File-system facts the engine asks for: where the running program lies, the
// sample database beside it, how large a file is and how much room is left.
#pragma once

#include <QString>

#include <cstdint>

// Directory of the running executable, without a trailing "/".
QString GetAppDirectory();

// The sample database every target is made from: "VelmoraSample.nsf" in
// GetAppDirectory().
QString SampleDatabasePath();

// Size of the file at `path` in bytes (a directory counts 0), or -1 when
// its attributes cannot be read.
std::int64_t GetFileSize64(const QString& path);

// Bytes free to an unprivileged writer on the file system that holds
// `path` (a folder), or -1 when it cannot be asked.
std::int64_t GetFreeSpace64(const QString& path);

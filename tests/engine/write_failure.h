// Forces a write of the Notes layer to fail as a full disk does, for tests of
// what a run counts when a document cannot be written. It replaces the write
// calls of SQLite's file layer for its lifetime (one object at a time, made
// before the threads that write start); an armed file fails its next write
// with "no space left", later writes go through.
#pragma once

#include <QString>

class WriteFailure {
 public:
  WriteFailure();
  ~WriteFailure();
  WriteFailure(const WriteFailure&) = delete;
  WriteFailure& operator=(const WriteFailure&) = delete;

  // The next write to the file now at `path` fails; false when it cannot be found.
  bool FailNextWrite(const QString& path);
  // Writes refused so far.
  int Refused() const;
};

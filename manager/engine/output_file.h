// WriteOutputFile: writes a file the run reports into (the JSON summary, the
// HTML report) so that a failure is never silent: every write, the flush and
// the close are checked. A file is written whole or not at all: a failure
// leaves the file that was there before as it was. A database or a rollback
// journal under the name (links followed) is never replaced.
#pragma once

#include <QByteArray>
#include <QString>

// Creates or replaces `path` with `bytes`. False with `errorText`
// naming the path and the reason when anything fails or the file there is a database.
bool WriteOutputFile(const QString& path, const QByteArray& bytes, QString& errorText);

// Test hook: with VQ_TEST_OUTPUT_LIMIT set to a byte count, writing more than
// that many bytes to one output file fails as a full disk does.
inline constexpr const char* kOutputLimitVariable = "VQ_TEST_OUTPUT_LIMIT";

// Starting another program the way the shell does: detached (not waited for, not watched),
// with the given arguments (none by default), in a working directory of the caller's choice. The
// caller's own current directory is never changed.
#pragma once

#include <QString>
#include <QStringList>

namespace vq::os {

// Starts `program` with `arguments` in `workingDirectory` (the caller's current directory
// when empty). False when the program could not be started.
bool startProgram(const QString& program, const QString& workingDirectory,
                  const QStringList& arguments = {});

}  // namespace vq::os

// Starting another program the way the shell does: detached (not waited for, not watched),
// with no arguments, in a working directory of the caller's choice. The caller's own
// current directory is never changed.
#pragma once

#include <QString>

namespace vq::os {

// Starts `program` in `workingDirectory` (the caller's current directory when empty).
// False when the program could not be started.
bool startProgram(const QString& program, const QString& workingDirectory);

}  // namespace vq::os

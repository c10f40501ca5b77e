/*
 * Hands the program to QProcess::startDetached, so it can outlive the caller.
 */
#include "platform/os/programstart.h"

#include <QProcess>

namespace vq::os {

bool startProgram(const QString& program, const QString& workingDirectory) {
  return QProcess::startDetached(program, {}, workingDirectory);
}

}  // namespace vq::os

/*
 * Hands the launch to Qt and returns whether the detached process could be started.
 */
#include "platform/os/programstart.h"

#include <QProcess>

namespace vq::os {

bool startProgram(const QString& program, const QString& workingDirectory,
                  const QStringList& arguments) {
  return QProcess::startDetached(program, arguments, workingDirectory);
}

}  // namespace vq::os

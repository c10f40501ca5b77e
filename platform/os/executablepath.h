// Where the running program lies. Read from the kernel, never from the current directory,
// so that companion files are found beside the executable wherever the program was started.
#pragma once

#include <QString>

namespace vq::os {

// Absolute path of the running executable, symbolic links resolved.
QString executablePath();

// `filePath` cut before its last "/", then stripped of trailing "/"; empty when the path
// holds no "/" or names a file in the root folder ("/prog" -> "").
QString directoryOfFile(const QString& filePath);

// directoryOfFile(executablePath()).
QString executableDirectory();

// The file name of `filePath` without its extension (the text from its last ".").
QString fileNameWithoutExtension(const QString& filePath);

}  // namespace vq::os

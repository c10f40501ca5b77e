// The program directory of the installed Notes client, as registered under
// HKEY_LOCAL_MACHINE. Keys are read, never written.
#pragma once

#include <QString>

#include <array>

// Searched in this order; the first key with an accepted value wins.
inline const std::array<QString, 3> kNotesKeys = {
    QStringLiteral("SOFTWARE\\Lotus\\Notes"),
    QStringLiteral("SOFTWARE\\Wow6432Node\\Lotus\\Notes"),
    QStringLiteral("SOFTWARE\\Wow3264Node\\Lotus\\Notes"),
};
inline const QString kNotesPathValue = QStringLiteral("Path");

// `value` trimmed of white space at both ends when it is then an absolute path other than
// the root folder alone ("/opt/notes/" stays as it is); empty otherwise.
QString AcceptNotesPath(const QString& value);

// The accepted "Path" of one key; empty when the key or the value is missing, refused, or
// longer than the 260-byte value buffer.
QString NotesPathOfKey(const QString& keyPath);

// The accepted "Path" of the first key that has one; empty when none has.
QString LookUpNotesDirectory();

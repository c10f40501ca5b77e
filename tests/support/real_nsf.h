// The real Notes databases of tests/data/real-nsf, copied into a test's own folder (the
// originals are never opened by a test), and a snapshot of a folder to show that a
// program changed no byte of them and made nothing beside them.
#pragma once

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QString>
#include <QStringList>

#ifndef VQ_REAL_NSF_DIR
#error "VQ_REAL_NSF_DIR names the folder of the real Notes databases"
#endif

struct RealNsf {
  const char* file;
  const char* title;
  qint64 size;
};

// What was measured on the four files.
inline constexpr RealNsf kRealNsfFiles[] = {
    {"apiug.nsf", "HCL C API Notes/Domino 14.5 User Guide", 2883584},
    {"invalidtimedate.nsf", "JNX Invalid TimeDate", 458752},
    {"knowndt.nsf", "Known Date/Time", 524288},
    {"sample.nsf", "BVT Test DB", 1290240},
};

// Copies every real database into `folder`; false when one could not be copied.
inline bool CopyRealNsfFiles(const QString& folder) {
  for (const RealNsf& real : kRealNsfFiles) {
    const QString target = QDir(folder).filePath(real.file);
    if (!QFile::copy(QDir(QStringLiteral(VQ_REAL_NSF_DIR)).filePath(real.file), target))
      return false;
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
  }
  return true;
}

// Every file of `folder` with the hash of its bytes.
inline QMap<QString, QByteArray> FolderSnapshot(const QString& folder) {
  QMap<QString, QByteArray> snapshot;
  const QDir dir(folder);
  for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot)) {
    QFile file(dir.filePath(name));
    if (!file.open(QIODevice::ReadOnly)) continue;
    snapshot.insert(name, QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256));
  }
  return snapshot;
}

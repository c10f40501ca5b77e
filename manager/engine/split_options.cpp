#include "manager/engine/split_options.h"

#include <QFileInfo>

// "/data/mail.nsf" gives "mail.nsf"; a path ending in a slash gives an empty name.
QString SourceFileName(const QString& sourcePath) { return QFileInfo(sourcePath).fileName(); }

/*
 * Supplies the display text of the operation codes and the bare file name of a source path.
 */
#include "manager/engine/split_options.h"

#include <QFileInfo>

QString OperationText(std::int32_t operation) {
  switch (operation) {
    case SPLIT_BY_SIZE: return QStringLiteral("Split NSF By Size");
    case SPLIT_BY_DATE: return QStringLiteral("Split NSF By Date");
    case SPLIT_BY_YEAR: return QStringLiteral("Split NSF By Year");
    case SPLIT_FOLDERS_SINGLE: return QStringLiteral("Split NSF Seleted Folder in Single NSF");
    case SPLIT_FOLDERS_MULTIPLE: return QStringLiteral("Split NSF Seleted Folder in Multiple NSF");
    default: return {};
  }
}

// "/data/mail.nsf" gives "mail.nsf"; a path ending in a slash gives an empty name.
QString SourceFileName(const QString& sourcePath) { return QFileInfo(sourcePath).fileName(); }

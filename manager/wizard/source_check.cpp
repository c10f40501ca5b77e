#include "manager/wizard/source_check.h"

#include "manager/notes/messages.h"
#include "manager/notes/nsf_file_manager.h"

bool CheckSourceOpens(CVelmoraNSFFileManager& source, const QString& path, QString& errorText) {
  QString reason;
  const bool opened = source.OpenDatabase(path, reason);
  source.CloseDatabase();
  if (opened) return true;
  // The Notes layer's reasons do not say which file they are about.
  errorText = reason.contains(path) ? reason : Translated(kMsgFolderFillFailed).arg(path, reason);
  return false;
}

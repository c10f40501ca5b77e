#include "manager/notes/folder_fill_work.h"

#include "manager/notes/notes_session.h"
#include "manager/notes/nsf_file_manager.h"

int FolderFillWork(CVelmoraNSFFileManager& manager, const QString& path, IFolderTree& tree) {
  QString errorText;  // dropped: an unusable source shows as an empty tree
  CNotesThreadAttach attach;
  manager.CloseDatabase();
  manager.OpenDatabase(path, errorText);
  manager.FillFolderTree(errorText, tree);
  return 0;
}

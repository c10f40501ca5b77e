/*
 * Runs one reopen and fill on the calling thread, gathering Notes errors for a single verdict.
 */
#include "manager/notes/folder_fill_work.h"

#include "manager/notes/messages.h"
#include "manager/notes/notes_session.h"
#include "manager/notes/nsf_file_manager.h"

int FolderFillWork(CVelmoraNSFFileManager& manager, const QString& path, IFolderTree& tree,
                   QString& errorText) {
  QString captured;
  CNotesThreadAttach attach;
  manager.CloseDatabase();
  manager.OpenDatabase(path, captured);
  manager.FillFolderTree(captured, tree);
  errorText.clear();
  // Only a missing root counts as failure; otherwise what was captured is dropped.
  if (tree.GetRoot() == TREEITEM_NULL)
    errorText = Translated(kMsgFolderFillFailed).arg(path, captured);
  return 0;
}

// CVelmoraNSFFileManager: the system's handle on one Notes database file.
//
// Owns the database handle, the view or folder currently worked on and the
// fill of the folder tree over that database (CFolderTreeFill); borrows the
// session it binds paths with. m_database, m_pSession and m_currentFolder are
// the handle's documented members: the split engine works on them directly.
//
// Thread-compatible: one thread at a time (the thread that made it, or a fill
// or split worker attached to Notes that the maker waits for before it uses the
// object again); the caller serialises. SetFillStopState and FillStopState:
// any thread, also while a fill runs on another.
#pragma once

#include "manager/notes/folder_tree.h"
#include "manager/notes/folder_tree_fill.h"
#include "platform/lcppn/lcppn.h"

#include <QString>
#include <QStringList>

#include <cstdint>

class CVelmoraNSFFileManager {
 public:
  explicit CVelmoraNSFFileManager(LNNotesSession* session = nullptr);
  virtual ~CVelmoraNSFFileManager();
  CVelmoraNSFFileManager(const CVelmoraNSFFileManager&) = delete;
  CVelmoraNSFFileManager& operator=(const CVelmoraNSFFileManager&) = delete;

  // Binds and opens the file at `path` and accepts it only when it has a
  // title; on true the database stays open. Failures go into `errorText`.
  bool OpenDatabase(const QString& path, QString& errorText);
  void CloseDatabase();
  void CloseCurrentFolder();
  void SaveCurrentFolder();

  // Fills `tree` (emptied by the caller) with the database node, its views
  // and folders; a stop state of RUN_STATE_STOP ends the fill at the next
  // stop check.
  void FillFolderTree(QString& errorText, IFolderTree& tree) { fill_.Fill(errorText, tree); }
  // The fill's run state (run_state.h), set by whoever starts or stops a fill.
  void SetFillStopState(std::int32_t state) { fill_.SetStopState(state); }
  std::int32_t FillStopState() const { return fill_.StopState(); }
  // What the last fill tells the user besides the tree: names shown cut.
  const QStringList& FillNotes() const { return fill_.Notes(); }
  // Names placed in the tree by the last fill, in the order placed.
  const QStringList& FillAddedNames() const { return fill_.AddedNames(); }

  LNDatabase m_database;
  LNNotesSession* m_pSession = nullptr;  // not owned
  LNViewFolder m_currentFolder;

 private:
  CFolderTreeFill fill_{m_database};  // after m_database, which it borrows
};

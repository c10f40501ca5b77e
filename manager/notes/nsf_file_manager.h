// CVelmoraNSFFileManager: the system's handle on one Notes database file.
//
// Owns the database handle, the view or folder currently worked on and the
// names already put into the folder tree; borrows the session it binds paths
// with. One thread uses an object at a time; only m_nStopState is written by
// another thread (the fill dialog) while a fill runs.
#pragma once

#include "manager/notes/folder_tree.h"
#include "manager/notes/run_state.h"
#include "platform/lcppn/lcppn.h"

#include <QString>
#include <QStringList>

#include <atomic>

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
  // and folders; a stop state of 1 ends the fill at the next stop check.
  void FillFolderTree(QString& errorText, IFolderTree& tree);

  QStringList m_listAdded;                // names placed in the tree by this fill
  std::atomic<int> m_nStopState{RUN_STATE_RUNNING};  // RUN_STATE_STOP ends the fill
  LNDatabase m_database;
  LNNotesSession* m_pSession = nullptr;   // not owned
  LNViewFolder m_currentFolder;

 private:
  bool StopRequested() const { return m_nStopState.load() == RUN_STATE_STOP; }
  void AddFolderListElement(LNViewFolder& element, TreeItem root, QString& errorText, IFolderTree& tree);
  void AddViewListElement(LNViewFolder& element, TreeItem root, QString& errorText, IFolderTree& tree);
  bool AddNamedView(const QString& name, int image, TreeItem root, IFolderTree& tree);
};

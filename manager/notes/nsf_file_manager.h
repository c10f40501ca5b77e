// CVelmoraNSFFileManager: the system's handle on one Notes database file.
//
// Owns the database handle, the view or folder currently worked on and the
// names already put into the folder tree; borrows the session it binds paths
// with. One thread uses an object at a time; only m_nStopState is written by
// another thread (the fill dialog) while a fill runs.
#pragma once

#include "manager/notes/folder_tree.h"
#include "manager/notes/folder_tree_paths.h"
#include "manager/notes/run_state.h"
#include "platform/lcppn/lcppn.h"

#include <QSet>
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
  // What the last fill tells the user besides the tree: names shown cut.
  const QStringList& FillNotes() const { return fillNotes_; }

  QStringList m_listAdded;                // names placed in the tree by this fill
  std::atomic<int> m_nStopState{RUN_STATE_RUNNING};  // RUN_STATE_STOP ends the fill
  LNDatabase m_database;
  LNNotesSession* m_pSession = nullptr;   // not owned
  LNViewFolder m_currentFolder;

 private:
  bool StopRequested() const { return m_nStopState.load() == RUN_STATE_STOP; }
  // Appends `name` to m_listAdded; false when it is there already.
  bool MarkAdded(const QString& name);
  // Inserts the item of a view or folder with its Notes name.
  void InsertNamedItem(const QString& text, const QString& name, int image, TreeItem parent, IFolderTree& tree);
  void AddFolderListElement(LNViewFolder& element, TreeItem root, QString& errorText, IFolderTree& tree);
  void AddViewListElement(LNViewFolder& element, TreeItem root, QString& errorText, IFolderTree& tree);
  bool AddNamedView(const QString& name, int image, TreeItem root, IFolderTree& tree);

  // The fill's own: m_listAdded as a set, the items it inserted, its notes.
  QSet<QString> addedNames_;
  CFolderTreeIndex fillIndex_;
  QStringList fillNotes_;
};

// CFolderTreeFill: the fill of the source folder tree from one database: the
// database node, then the folder list, the view list and a few system views
// looked up by name. A name is placed at most once; the first pass that
// reaches it decides its picture. Each view and folder placed gets its
// document count: its entry count, which reads the note ids it lists (a
// folder's entries, a view's selection) and no document; views that select
// alike are counted once per fill.
//
// Borrows the database it fills from (a handle's, which may be rebound between
// fills; one bound but not open is opened) and owns what a fill leaves: the
// names it placed, the items it inserted by parent and text, and its notes.
// Each fill starts these afresh; the stop state is not reset by a fill, so
// whoever starts one sets it first.
//
// Thread-compatible: Fill and the readers of its results run on one thread at
// a time (the fill worker, attached to Notes, then a thread that has waited
// for it); the caller serialises. SetStopState and StopState: any thread.
#pragma once

#include "manager/notes/folder_tree.h"
#include "manager/notes/folder_tree_paths.h"
#include "manager/notes/run_state.h"
#include "platform/lcppn/lcppn.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <atomic>
#include <cstdint>
#include <string>
#include <unordered_map>

class CFolderTreeFill {
 public:
  explicit CFolderTreeFill(LNDatabase& database) : database_(database) {}
  CFolderTreeFill(const CFolderTreeFill&) = delete;
  CFolderTreeFill& operator=(const CFolderTreeFill&) = delete;

  // Fills `tree` (emptied by the caller); a Notes failure goes into
  // `errorText` and the fill goes on. A stop state of RUN_STATE_STOP ends the
  // fill at its next stop check, keeping what is inserted.
  void Fill(QString& errorText, IFolderTree& tree);

  // Written by the thread that asks for the stop while Fill runs on another.
  void SetStopState(std::int32_t state) { m_nStopState.store(state); }
  std::int32_t StopState() const { return m_nStopState.load(); }

  // Names placed in the tree by the last fill, in the order placed.
  const QStringList& AddedNames() const { return m_listAdded; }
  // What the last fill tells the user besides the tree: names shown cut.
  const QStringList& Notes() const { return notes_; }

 private:
  bool StopRequested() const { return m_nStopState.load() == RUN_STATE_STOP; }
  // Appends `name` to m_listAdded; false when it is there already.
  bool MarkAdded(const QString& name);
  // Inserts the item of the open view or folder `element` with its Notes name and count.
  void InsertNamedItem(const QString& text, const QString& name, int image, TreeItem parent,
                       const LNViewFolder& element, IFolderTree& tree);
  // The entry count of the open `element`; -1 when its entries cannot be read.
  qint64 EntryCount(const LNViewFolder& element);
  void AddFolderListElement(LNViewFolder& element, TreeItem root, QString& errorText,
                            IFolderTree& tree);
  void AddViewListElement(LNViewFolder& element, TreeItem root, QString& errorText,
                          IFolderTree& tree);
  bool AddNamedView(const QString& name, int image, TreeItem root, IFolderTree& tree);

  LNDatabase& database_;
  std::atomic<std::int32_t> m_nStopState{RUN_STATE_RUNNING};
  QStringList m_listAdded;
  QSet<QString> addedNames_;  // m_listAdded as a set
  CFolderTreeIndex index_;
  QStringList notes_;
  std::unordered_map<std::string, qint64> selectionCounts_;  // by the layer's selection key
};

// CSourceFolderTree: the operation page's tree of the source database's folders and views,
// with a check box per item and, after the name of a view or folder, its document count
// (drawn and spoken only: the item's text stays the bare name).
//
// It serves the folder-tree interface on the user-interface thread only: the fill hands it a
// tree filled in memory once the fill has ended, and a split reads a snapshot taken before
// its start, so no worker ever calls it. Handles are never reused: a handle from before
// DeleteAllItems is simply unknown afterwards.
//
// A click on an item, or Space on the selected one, posts a propagation event to the
// tree; it then gives the item's mark to every item below it, unless m_bSuppress is set.
#pragma once

#include "manager/notes/folder_tree.h"

#include <QHash>
#include <QEvent>
#include <QTreeWidget>

class QStyledItemDelegate;

class CSourceFolderTree : public QTreeWidget, public IFolderTree {
  Q_OBJECT

 public:
  // Posted to the tree itself; carries the item whose mark goes down to its descendants.
  static inline const QEvent::Type kPropagateCheckMessage =
      static_cast<QEvent::Type>(QEvent::registerEventType());

  explicit CSourceFolderTree(QWidget* parent = nullptr);

  TreeItem InsertItem(const QString& text, int image, TreeItem parent, TreeInsert where) override;
  bool SetItemData(TreeItem item, quintptr itemData) override;
  quintptr GetItemData(TreeItem item) const override;
  bool SetItemName(TreeItem item, const QString& name) override;
  QString GetItemName(TreeItem item) const override;
  bool SetItemCount(TreeItem item, qint64 count) override;
  qint64 GetItemCount(TreeItem item) const override;
  bool Expand(TreeItem item) override;
  QString GetItemText(TreeItem item) const override;
  int GetImage(TreeItem item) const override;
  TreeItem GetRoot() const override;
  TreeItem GetChild(TreeItem item) const override;
  TreeItem GetNextSibling(TreeItem item) const override;
  TreeItem GetParent(TreeItem item) const override;
  bool GetCheck(TreeItem item) const override;
  bool SetCheck(TreeItem item, bool checked) override;
  void DeleteAllItems() override;

  // While a fill runs, the items it expands are opened only when it ends, so the view lays
  // itself out once instead of after every insertion.
  void BeginFill();
  void EndFill();

  void SetCheckBelow(TreeItem item, bool checked);
  bool AnyCheckedBelow(TreeItem item) const;
  // A null item stands for the database node; an empty tree counts 0.
  int CountCheckedBelow(TreeItem item) const;

  // The widget item of a handle and back (user-interface thread only); null / 0 when unknown.
  QTreeWidgetItem* WidgetItem(TreeItem item) const { return m_items.value(item, nullptr); }
  TreeItem Handle(const QTreeWidgetItem* item) const;
  // What an item shows, as drawn: its text, followed by its document count where it has one.
  QString ShownText(TreeItem item) const;
  static QString CountedText(const QString& text, qint64 count);
  // The picture shown for an index; a null icon beyond the list.
  static QIcon ImageIcon(int image);

  // While set, clicks and Space do not propagate marks; also set during a propagation.
  bool m_bSuppress = false;

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void customEvent(QEvent* event) override;

 private:
  void OnPropagateCheck(TreeItem item);
  void PostPropagate(const QTreeWidgetItem* item);

  // Calls `visit` for every widget item below `item` in tree order until it returns false.
  template <class Visit>
  void VisitBelow(TreeItem item, Visit&& visit) const;

  QStyledItemDelegate* m_pCountDelegate = nullptr;  // owned by the tree
  QHash<TreeItem, QTreeWidgetItem*> m_items;
  bool m_bFilling = false;
  QList<TreeItem> m_pendingExpand;
  TreeItem m_nextHandle = 1;
};

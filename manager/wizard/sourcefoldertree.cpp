#include "manager/wizard/sourcefoldertree.h"

#include "manager/res/artwork.h"
#include "manager/wizard/format_thousands.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyledItemDelegate>

#include <vector>

namespace {

constexpr int kHandleRole = Qt::UserRole;
constexpr int kDataRole = Qt::UserRole + 1;
constexpr int kImageRole = Qt::UserRole + 2;
constexpr int kNameRole = Qt::UserRole + 3;  // the exact Notes name of a view or folder item
constexpr int kCountRole = Qt::UserRole + 4;  // its document count, where the fill took one

// Carries a handle and not an item pointer: if the tree is emptied before the event arrives, the
// handle finds nothing and no deleted item is touched.
class CPropagateCheckEvent : public QEvent {
 public:
  explicit CPropagateCheckEvent(TreeItem item)
      : QEvent(CSourceFolderTree::kPropagateCheckMessage), m_item(item) {}
  TreeItem m_item;
};

// Draws an item's document count after its text, so the text the paths, names and the split
// read stays the bare name.
class CCountDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  // The text drawn for `index`.
  QString Text(const QModelIndex& index) const {
    QStyleOptionViewItem option;
    initStyleOption(&option, index);
    return option.text;
  }

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    const QVariant count = index.data(kCountRole);
    if (count.isValid())
      option->text = CSourceFolderTree::CountedText(option->text, count.toLongLong());
  }
};

}  // namespace

CSourceFolderTree::CSourceFolderTree(QWidget* parent) : QTreeWidget(parent) {
  setObjectName(QStringLiteral("folderTree"));
  setAccessibleName(QCoreApplication::translate("Window", "Folder list"));
  setColumnCount(1);
  setHeaderHidden(true);
  setIconSize(QSize(16, 16));
  setRootIsDecorated(true);
  setUniformRowHeights(true);  // keeps a tree of many thousands of folders quick to lay out
  setSelectionMode(QAbstractItemView::SingleSelection);
  header()->setSectionResizeMode(QHeaderView::ResizeToContents);
  m_pCountDelegate = new CCountDelegate(this);
  setItemDelegate(m_pCountDelegate);
}

QString CSourceFolderTree::CountedText(const QString& text, qint64 count) {
  return QStringLiteral("%1 (%2)").arg(text, FormatThousands(count));
}

QString CSourceFolderTree::ShownText(TreeItem item) const {
  QTreeWidgetItem* widgetItem = WidgetItem(item);
  if (widgetItem == nullptr) return {};
  return static_cast<const CCountDelegate*>(m_pCountDelegate)->Text(indexFromItem(widgetItem));
}

QIcon CSourceFolderTree::ImageIcon(int image) {
  // Built on the first call and then shared by every tree. The list must hold at least
  // kTreeImageCount icons, since the range check below relies on that count.
  static const std::vector<QIcon> icons = [] {
    std::vector<QIcon> list;
    for (const QString& path : art::kTreeImages) list.emplace_back(path);
    return list;
  }();
  if (image < 0 || image >= art::kTreeImageCount) return {};
  return icons[static_cast<std::size_t>(image)];
}

TreeItem CSourceFolderTree::Handle(const QTreeWidgetItem* item) const {
  // The null case lets GetParent pass on a top-level item's missing parent as TREEITEM_NULL.
  return item != nullptr ? item->data(0, kHandleRole).value<TreeItem>() : TREEITEM_NULL;
}

TreeItem CSourceFolderTree::InsertItem(const QString& text, int image, TreeItem parent,
                                       TreeInsert where) {
  QTreeWidgetItem* parentItem = nullptr;
  if (parent != TREEITEM_NULL) {
    parentItem = WidgetItem(parent);
    // An unknown parent refuses the insertion; the item doesn't fall back to the top level.
    if (parentItem == nullptr) return TREEITEM_NULL;
  }
  const int count = parentItem != nullptr ? parentItem->childCount() : topLevelItemCount();
  const auto childAt = [&](int i) {
    return parentItem != nullptr ? parentItem->child(i) : topLevelItem(i);
  };
  int position = count;
  // With siblings Inbox and Sent, a new "inbox" compares below Sent (high = 1), then equal to
  // Inbox (low = 1), and goes in at position 1, after its equal. This holds only if the siblings
  // are already in case-insensitive order, so Sorted shouldn't be mixed with unsorted insertions
  // under one parent.
  if (where == TreeInsert::Sorted) {
    // Siblings are kept in order, so the place after the last equal text is found by halving.
    int low = 0;
    int high = count;
    while (low < high) {
      const int mid = (low + high) / 2;
      if (QString::compare(text, childAt(mid)->text(0), Qt::CaseInsensitive) < 0)
        high = mid;
      else
        low = mid + 1;
    }
    position = low;
  }
  auto* item = new QTreeWidgetItem(QStringList{text});
  // DeleteAllItems doesn't reset the counter, so an old handle can't come to name an item of the
  // next fill.
  const TreeItem handle = m_nextHandle++;
  item->setData(0, kHandleRole, QVariant::fromValue(handle));
  item->setData(0, kDataRole, QVariant::fromValue(quintptr{0}));
  item->setData(0, kImageRole, image);
  item->setIcon(0, ImageIcon(image));
  item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
  // Qt draws a check box only for an item that has a check state, so the unticked state must be
  // set explicitly too.
  item->setCheckState(0, Qt::Unchecked);
  if (parentItem != nullptr)
    parentItem->insertChild(position, item);
  else
    insertTopLevelItem(position, item);
  m_items.insert(handle, item);
  return handle;
}

bool CSourceFolderTree::SetItemData(TreeItem item, quintptr itemData) {
  bool done = false;
  if (QTreeWidgetItem* widgetItem = WidgetItem(item)) {
    widgetItem->setData(0, kDataRole, QVariant::fromValue(itemData));
    done = true;
  }
  return done;
}

quintptr CSourceFolderTree::GetItemData(TreeItem item) const {
  // Zero also is what InsertItem stores, so an unknown item and one without data look the same to
  // the caller.
  quintptr itemData = 0;
  if (QTreeWidgetItem* widgetItem = WidgetItem(item))
    itemData = widgetItem->data(0, kDataRole).value<quintptr>();
  return itemData;
}

bool CSourceFolderTree::SetItemName(TreeItem item, const QString& name) {
  bool done = false;
  if (QTreeWidgetItem* widgetItem = WidgetItem(item)) {
    widgetItem->setData(0, kNameRole, name);
    done = true;
  }
  return done;
}

QString CSourceFolderTree::GetItemName(TreeItem item) const {
  QString name;
  if (QTreeWidgetItem* widgetItem = WidgetItem(item))
    name = widgetItem->data(0, kNameRole).toString();
  return name;
}

bool CSourceFolderTree::SetItemCount(TreeItem item, qint64 count) {
  QTreeWidgetItem* widgetItem = WidgetItem(item);
  if (widgetItem == nullptr) return false;
  widgetItem->setData(0, kCountRole, count >= 0 ? QVariant(count) : QVariant());
  // A screen reader says what is drawn.
  widgetItem->setData(0, Qt::AccessibleTextRole,
                      count >= 0 ? CountedText(widgetItem->text(0), count) : QVariant());
  return true;
}

qint64 CSourceFolderTree::GetItemCount(TreeItem item) const {
  const QTreeWidgetItem* widgetItem = WidgetItem(item);
  const QVariant count = widgetItem != nullptr ? widgetItem->data(0, kCountRole) : QVariant();
  return count.isValid() ? count.toLongLong() : -1;
}

bool CSourceFolderTree::Expand(TreeItem item) {
  bool done = false;
  if (QTreeWidgetItem* widgetItem = WidgetItem(item)) {
    // During a fill the handle is only queued, and true then means accepted, not yet expanded.
    if (m_bFilling)
      m_pendingExpand.append(item);
    else if (!widgetItem->isExpanded())
      widgetItem->setExpanded(true);
    done = true;
  }
  return done;
}

QString CSourceFolderTree::GetItemText(TreeItem item) const {
  QString text;
  if (QTreeWidgetItem* widgetItem = WidgetItem(item)) text = widgetItem->text(0);
  return text;
}

int CSourceFolderTree::GetImage(TreeItem item) const {
  int image = 0;
  if (QTreeWidgetItem* widgetItem = WidgetItem(item))
    image = widgetItem->data(0, kImageRole).toInt();
  return image;
}

TreeItem CSourceFolderTree::GetRoot() const { return GetChild(TREEITEM_NULL); }

TreeItem CSourceFolderTree::GetChild(TreeItem item) const {
  TreeItem child = TREEITEM_NULL;
  // TREEITEM_NULL stands for the level above the top items, which is how GetRoot gets the first of
  // them.
  if (item == TREEITEM_NULL) {
    if (topLevelItemCount() > 0) child = Handle(topLevelItem(0));
  } else if (QTreeWidgetItem* widgetItem = WidgetItem(item)) {
    if (widgetItem->childCount() > 0) child = Handle(widgetItem->child(0));
  }
  return child;
}

TreeItem CSourceFolderTree::GetNextSibling(TreeItem item) const {
  TreeItem next = TREEITEM_NULL;
  QTreeWidgetItem* widgetItem = WidgetItem(item);
  if (widgetItem == nullptr) return TREEITEM_NULL;
  // A top-level item has no parent item, so its siblings have to be looked up in the tree widget
  // itself.
  if (QTreeWidgetItem* parentItem = widgetItem->parent()) {
    const int index = parentItem->indexOfChild(widgetItem);
    if (index + 1 < parentItem->childCount()) next = Handle(parentItem->child(index + 1));
  } else {
    const int index = indexOfTopLevelItem(widgetItem);
    if (index + 1 < topLevelItemCount()) next = Handle(topLevelItem(index + 1));
  }
  return next;
}

TreeItem CSourceFolderTree::GetParent(TreeItem item) const {
  TreeItem parent = TREEITEM_NULL;
  if (QTreeWidgetItem* widgetItem = WidgetItem(item)) parent = Handle(widgetItem->parent());
  return parent;
}

bool CSourceFolderTree::GetCheck(TreeItem item) const {
  bool checked = false;
  if (QTreeWidgetItem* widgetItem = WidgetItem(item))
    checked = widgetItem->checkState(0) == Qt::Checked;
  return checked;
}

bool CSourceFolderTree::SetCheck(TreeItem item, bool checked) {
  bool done = false;
  if (QTreeWidgetItem* widgetItem = WidgetItem(item)) {
    // Marks this item alone; passing a mark down is the work of SetCheckBelow.
    widgetItem->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
    done = true;
  }
  return done;
}

void CSourceFolderTree::DeleteAllItems() {
  // The map is emptied before clear() destroys the items, so no handle leads to a deleted one.
  m_items.clear();
  clear();
}

void CSourceFolderTree::BeginFill() {
  m_bFilling = true;
  m_pendingExpand.clear();
}

void CSourceFolderTree::EndFill() {
  // Expansions are applied in the order they were asked for; a handle whose item has gone since is
  // skipped.
  m_bFilling = false;
  for (TreeItem item : std::as_const(m_pendingExpand)) {
    if (QTreeWidgetItem* widgetItem = WidgetItem(item)) widgetItem->setExpanded(true);
  }
  m_pendingExpand.clear();
}

// Walks the descendants of an item, not the item itself, and ends early when visit returns false.
// Its own stack replaces recursion, so a deep tree doesn't use up the call stack.
template <class Visit>
void CSourceFolderTree::VisitBelow(TreeItem item, Visit&& visit) const {
  const QTreeWidgetItem* start = WidgetItem(item);
  if (start == nullptr) return;
  // Same order as the engine's walk: each child, then that child's descendants.
  std::vector<QTreeWidgetItem*> pending;
  const auto pushChildren = [&pending](const QTreeWidgetItem* parent) {
    // Pushed last to first, so the first child is popped first. For children A and B, where A
    // holds A1, the stack gives A, then A1, then B.
    for (int i = parent->childCount() - 1; i >= 0; --i) pending.push_back(parent->child(i));
  };
  pushChildren(start);
  while (!pending.empty()) {
    QTreeWidgetItem* current = pending.back();
    pending.pop_back();
    if (!visit(current)) return;
    pushChildren(current);
  }
}

// The three walks go over the widget items directly, without a handle lookup per item.
void CSourceFolderTree::SetCheckBelow(TreeItem item, bool checked) {
  VisitBelow(item, [checked](QTreeWidgetItem* below) {
    below->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
    return true;
  });
}

bool CSourceFolderTree::AnyCheckedBelow(TreeItem item) const {
  bool found = false;
  VisitBelow(item, [&found](QTreeWidgetItem* below) {
    // The result is also the stop signal: the first ticked item ends the walk.
    found = below->checkState(0) == Qt::Checked;
    return !found;
  });
  return found;
}

int CSourceFolderTree::CountCheckedBelow(TreeItem item) const {
  int count = 0;
  // A null handle means the first top-level item. As the walk leaves out its start, that item's
  // own mark isn't counted, nor is anything under other top-level items.
  const TreeItem start = item != TREEITEM_NULL
                             ? item
                             : (topLevelItemCount() > 0 ? Handle(topLevelItem(0)) : TREEITEM_NULL);
  VisitBelow(start, [&count](QTreeWidgetItem* below) {
    if (below->checkState(0) == Qt::Checked) ++count;
    return true;
  });
  return count;
}

void CSourceFolderTree::PostPropagate(const QTreeWidgetItem* item) {
  // Posted, so the control has toggled the box before the mark is read.
  QCoreApplication::postEvent(this, new CPropagateCheckEvent(Handle(item)));
}

void CSourceFolderTree::mouseReleaseEvent(QMouseEvent* event) {
  QTreeWidget::mouseReleaseEvent(event);
  if (m_bSuppress || event->button() != Qt::LeftButton) return;
  // A release over empty space gives a null item, whose null handle OnPropagateCheck ignores.
  PostPropagate(itemAt(event->position().toPoint()));
}

void CSourceFolderTree::keyPressEvent(QKeyEvent* event) {
  // Posting before the base class handles the key is fine: the event waits in the queue until this
  // handler has returned and the box has toggled.
  if (!m_bSuppress && event->key() == Qt::Key_Space) PostPropagate(currentItem());
  QTreeWidget::keyPressEvent(event);
}

void CSourceFolderTree::customEvent(QEvent* event) {
  // The type check is what makes the cast below valid; other custom events go to the base class.
  if (event->type() != kPropagateCheckMessage) {
    QTreeWidget::customEvent(event);
    return;
  }
  OnPropagateCheck(static_cast<CPropagateCheckEvent*>(event)->m_item);
}

void CSourceFolderTree::OnPropagateCheck(TreeItem item) {
  if (item == TREEITEM_NULL || m_bSuppress) return;
  // While the marks below are being set, the flag keeps mouse and key handling from posting again
  // and turns a nested call away. It must be cleared afterwards, or later clicks would no longer
  // reach the subfolders.
  m_bSuppress = true;
  // The mark is read now, not when the event was posted, so after two quick clicks both events
  // apply the final state.
  SetCheckBelow(item, GetCheck(item));
  m_bSuppress = false;
}

/*
 * Fills the tree in three passes that share one set of claimed names: the folder list, the view
 * list, then fixed names looked up one at a time. Each pass opens an element, claims its name
 * through MarkAdded and leaves the item to InsertNamedItem, so the earliest pass wins. NotesGuard
 * around the reads lets a failure cost one value, element or list while the fill goes on. Fill
 * resets the shared names, index and counts before the first pass.
 */
#include "manager/notes/folder_tree_fill.h"

#include "manager/notes/folder_images.h"
#include "manager/notes/messages.h"
#include "manager/notes/notes_guard.h"
#include "manager/notes/system_names.h"

namespace {

// Views and folders looked up by name after the two lists; a fallback is
// looked up only when its primary is not found.
struct NamedView {
  const char16_t* name;
  int image;
  const char16_t* fallback;
};

// The pictures here count only for names that neither list has claimed.
constexpr NamedView kNamedViews[] = {
    {u"By Category", IMAGE_CATEGORIES, nullptr},
    {u"$People", IMAGE_PEOPLE, nullptr},
    {u"($Follow-Up)", IMAGE_FOLLOWUP, nullptr},
    {u"($JunkMail)", IMAGE_JUNKMAIL, nullptr},
    {u"($Contacts)", IMAGE_CONTACTS, u"My Contacts"},
    {u"($Journal)", IMAGE_JOURNAL, nullptr},
    {u"($Trash)", IMAGE_TRASH, u"MiniView - Trash2"},
};

LNINT ArrayCount(const LNViewFolderArray& array, QString& errorText) {
  LNINT count = 0;
  if (!array.IsNull()) NotesGuard(errorText, [&] { count = array.GetCount(); });
  return count;
}

}  // namespace

// The set answers the lookup and the list keeps the order; names compare exactly, case included.
bool CFolderTreeFill::MarkAdded(const QString& name) {
  if (addedNames_.contains(name)) return false;
  addedNames_.insert(name);
  m_listAdded.append(name);
  return true;
}

// Shown by expanding its parent; the index lets a later folder path find it.
void CFolderTreeFill::InsertNamedItem(const QString& text, const QString& name, int image,
                                      TreeItem parent, const LNViewFolder& element,
                                      IFolderTree& tree) {
  const TreeItem item = tree.InsertItem(text, image, parent, TreeInsert::Sorted);
  if (item == TREEITEM_NULL) return;
  tree.SetItemName(item, name);
  if (const qint64 count = EntryCount(element); count >= 0) tree.SetItemCount(item, count);
  index_.Add(parent, text, item);
  tree.Expand(parent);
}

// Views with equal selection keys share one count: if the first lists 40 documents, the next
// returns 40 without reading its entries. An empty key, which is also what a failed key read
// leaves, is not shared.
qint64 CFolderTreeFill::EntryCount(const LNViewFolder& element) {
  // A list that cannot be read shows no count; the split says why when it reaches it.
  QString dropped;
  std::string key;
  NotesGuard(dropped, [&] { key = element.GetSelectionKey(); });
  if (!key.empty()) {
    if (const auto counted = selectionCounts_.find(key); counted != selectionCounts_.end())
      return counted->second;
  }
  LNINT count = 0;
  if (!NotesGuard(dropped, [&] { count = element.GetEntryCount(); })) return -1;
  if (!key.empty()) selectionCounts_.emplace(std::move(key), count);
  return count;
}

void CFolderTreeFill::Fill(QString& errorText, IFolderTree& tree) {
  m_listAdded.clear();
  addedNames_.clear();
  // Handles from an earlier fill would name items of a tree since emptied, so the index starts
  // over too.
  index_ = CFolderTreeIndex();
  notes_.clear();
  selectionCounts_.clear();

  if (database_.IsNull()) return;
  if (!database_.IsOpen()) {
    NotesGuard(errorText, [&] { return database_.Open(); });
    if (!database_.IsOpen()) return;
  }

  QString title;
  NotesGuard(errorText, [&] { title = LNStringToText(database_.GetTitle()); });
  if (title.isEmpty()) title = QStringLiteral("BaseFile");

  const TreeItem root = tree.InsertItem(title, IMAGE_DATABASE, TREEITEM_NULL, TreeInsert::Last);
  tree.SetItemData(root, ITEMDATA_ROOT);

  LNViewFolderArray folders;
  NotesGuard(errorText, [&] { return database_.GetFolders(&folders, 0); });
  const LNINT folderCount = ArrayCount(folders, errorText);
  for (LNINT i = 0; i < folderCount; ++i) {
    // Checked between elements, so a stop does not skip the Close of one already opened.
    if (StopRequested()) return;
    LNViewFolder element = folders[i];
    NotesGuard(errorText, [&] { return element.Open(0); });
    AddFolderListElement(element, root, errorText, tree);
    NotesGuard(errorText, [&] { return element.Close(); });
  }

  LNViewFolderArray views;
  NotesGuard(errorText, [&] { return database_.GetViews(&views, 0); });
  const LNINT viewCount = ArrayCount(views, errorText);
  for (LNINT i = 0; i < viewCount; ++i) {
    if (StopRequested()) return;
    LNViewFolder element = views[i];
    if (element.IsNull()) continue;
    NotesGuard(errorText, [&] { return element.Open(0); });
    AddViewListElement(element, root, errorText, tree);
    NotesGuard(errorText, [&] { return element.Close(); });
  }

  for (const NamedView& named : kNamedViews) {
    if (StopRequested()) return;
    // False means not found or not opened; only then is the fallback tried, under the same
    // picture.
    if (AddNamedView(QString::fromUtf16(named.name), named.image, root, tree) || !named.fallback) continue;
    if (StopRequested()) return;
    AddNamedView(QString::fromUtf16(named.fallback), named.image, root, tree);
  }
}

void CFolderTreeFill::AddFolderListElement(LNViewFolder& element, TreeItem root, QString& errorText,
                                           IFolderTree& tree) {
  if (element.IsNull() || !element.IsOpen()) return;

  bool isFolder = false;
  bool isCalendar = false;
  NotesGuard(errorText, [&] { isFolder = element.IsFolder(); });
  NotesGuard(errorText, [&] { isCalendar = element.IsCalendar(); });

  QString name;
  // Read for folders only, so an entry that is not a folder leaves by the empty name.
  if (isFolder) NotesGuard(errorText, [&] { name = LNStringToText(element.GetName()); });
  if (name.isEmpty()) return;

  LNINT style = 0;
  if (!NotesGuard(errorText, [&] { style = element.GetStyle(); })) return;
  if (style != 0 && style != 1) return;

  bool designRefresh = false;
  NotesGuard(errorText, [&] { designRefresh = element.GetAllowDesignRefreshToModify(); });
  NotesGuard(errorText, [&] { name = LNStringToText(element.GetName()); });

  // Claimed before its place is decided, so a name MapSystemName turns down below is also closed
  // to the later passes.
  if (!MarkAdded(name)) return;

  if (!designRefresh) {
    // A user folder: one item per level of its name below "Folders".
    QString lastPart;
    bool cut = false;
    // For A\B the path is Folders\A\B: the nodes Folders and A are found or made, A is returned,
    // and lastPart is B, which becomes the folder's own item. If A is itself a folder placed
    // earlier, its item is reused as the parent.
    const TreeItem parent = InsertFolderPathNodes(QStringLiteral("Folders\\") + name, lastPart,
                                                  root, tree, index_, cut);
    if (cut)
      notes_.append(Translated(kMsgFolderLevelsCut).arg(kMaxFolderLevels).arg(name.left(80)));
    InsertNamedItem(lastPart, name, IMAGE_FOLDER, parent, element, tree);
    return;
  }
  // A calendar gets its own picture over whatever MapSystemName sets, but its name still has to be
  // one MapSystemName accepts.
  int image = IMAGE_FOLDER;
  if (MapSystemName(name, image))
    InsertNamedItem(name, name, isCalendar ? IMAGE_CALENDAR : image, root, element, tree);
}

void CFolderTreeFill::AddViewListElement(LNViewFolder& element, TreeItem root, QString& errorText,
                                         IFolderTree& tree) {
  QString name;
  NotesGuard(errorText, [&] { name = LNStringToText(element.GetName()); });
  if (name.isEmpty() || !MarkAdded(name)) return;

  bool designRefresh = false;
  NotesGuard(errorText, [&] { designRefresh = element.GetAllowDesignRefreshToModify(); });

  // The user view test comes first, so MapSystemName is not asked for one and the folder picture
  // stays.
  int image = IMAGE_FOLDER;
  // A user view is one item under its full name, backslashes and all.
  if (!designRefresh || MapSystemName(name, image))
    InsertNamedItem(name, name, image, root, element, tree);
}

// True means the view was found and opened, whether or not an item was added. With ($Trash)
// already placed by a list, opening it here still gives true, and MiniView - Trash2 is not looked
// up.
bool CFolderTreeFill::AddNamedView(const QString& name, int image, TreeItem root,
                                   IFolderTree& tree) {
  QString dropped;  // a view that cannot be opened is left out of the tree
  LNViewFolder view;
  NotesGuard(dropped, [&] { return database_.GetViewFolder(TextToLNString(name), &view); });
  if (view.IsNull()) return false;
  if (!NotesGuard(dropped, [&] { return view.Open(0); })) return false;

  QString found;
  // The duplicate check uses the name the view reports, which need not be the one asked for.
  NotesGuard(dropped, [&] { found = LNStringToText(view.GetName()); });
  if (!found.isEmpty() && MarkAdded(found)) InsertNamedItem(found, found, image, root, view, tree);
  NotesGuard(dropped, [&] { return view.Close(); });
  return true;
}

// The fill of the source folder tree: the database node, then the folder
// list, the view list and a few system views looked up by name. A name is
// placed at most once; the first pass that reaches it decides its picture.
#include "manager/notes/folder_images.h"
#include "manager/notes/folder_tree_paths.h"
#include "manager/notes/notes_guard.h"
#include "manager/notes/nsf_file_manager.h"
#include "manager/notes/system_names.h"

namespace {

// Views and folders looked up by name after the two lists; a fallback is
// looked up only when its primary is not found.
struct NamedView {
  const char16_t* name;
  int image;
  const char16_t* fallback;
};

constexpr NamedView kNamedViews[] = {
    {u"By Category", IMAGE_CATEGORIES, nullptr},
    {u"$People", IMAGE_PEOPLE, nullptr},
    {u"($Follow-Up)", IMAGE_FOLLOWUP, nullptr},
    {u"($JunkMail)", IMAGE_JUNKMAIL, nullptr},
    {u"($Contacts)", IMAGE_CONTACTS, u"My Contacts"},
    {u"($Journal)", IMAGE_JOURNAL, nullptr},
    {u"($Trash)", IMAGE_TRASH, u"MiniView - Trash2"},
};

// Inserts a view or folder item and shows it by expanding its parent.
void InsertNamedItem(IFolderTree& tree, const QString& text, int image, TreeItem parent) {
  if (tree.InsertItem(text, image, parent, TreeInsert::Sorted) != TREEITEM_NULL) tree.Expand(parent);
}

LNINT ArrayCount(const LNViewFolderArray& array, QString& errorText) {
  LNINT count = 0;
  if (!array.IsNull()) NotesGuard(errorText, [&] { count = array.GetCount(); });
  return count;
}

}  // namespace

void CVelmoraNSFFileManager::FillFolderTree(QString& errorText, IFolderTree& tree) {
  m_listAdded.clear();

  if (m_database.IsNull()) return;
  if (!m_database.IsOpen()) {
    NotesGuard(errorText, [&] { return m_database.Open(); });
    if (!m_database.IsOpen()) return;
  }

  QString title;
  NotesGuard(errorText, [&] { title = LNStringToText(m_database.GetTitle()); });
  if (title.isEmpty()) title = QStringLiteral("BaseFile");

  const TreeItem root = tree.InsertItem(title, IMAGE_DATABASE, TREEITEM_NULL, TreeInsert::Last);
  tree.SetItemData(root, ITEMDATA_ROOT);

  LNViewFolderArray folders;
  NotesGuard(errorText, [&] { return m_database.GetFolders(&folders, 0); });
  const LNINT folderCount = ArrayCount(folders, errorText);
  for (LNINT i = 0; i < folderCount; ++i) {
    if (StopRequested()) return;
    LNViewFolder element = folders[i];
    NotesGuard(errorText, [&] { return element.Open(0); });
    AddFolderListElement(element, root, errorText, tree);
    NotesGuard(errorText, [&] { return element.Close(); });
  }

  LNViewFolderArray views;
  NotesGuard(errorText, [&] { return m_database.GetViews(&views, 0); });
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
    if (AddNamedView(QString::fromUtf16(named.name), named.image, root, tree) || !named.fallback) continue;
    if (StopRequested()) return;
    AddNamedView(QString::fromUtf16(named.fallback), named.image, root, tree);
  }
}

void CVelmoraNSFFileManager::AddFolderListElement(LNViewFolder& element, TreeItem root, QString& errorText,
                                                  IFolderTree& tree) {
  if (element.IsNull() || !element.IsOpen()) return;

  bool isFolder = false;
  bool isCalendar = false;
  NotesGuard(errorText, [&] { isFolder = element.IsFolder(); });
  NotesGuard(errorText, [&] { isCalendar = element.IsCalendar(); });

  QString name;
  if (isFolder) NotesGuard(errorText, [&] { name = LNStringToText(element.GetName()); });
  if (name.isEmpty()) return;

  LNINT style = 0;
  if (!NotesGuard(errorText, [&] { style = element.GetStyle(); })) return;
  if (style != 0 && style != 1) return;

  bool designRefresh = false;
  NotesGuard(errorText, [&] { designRefresh = element.GetAllowDesignRefreshToModify(); });
  NotesGuard(errorText, [&] { name = LNStringToText(element.GetName()); });

  if (m_listAdded.contains(name)) return;
  m_listAdded.append(name);

  if (!designRefresh) {
    // A user folder: one item per level of its name below "Folders".
    QString lastPart;
    const TreeItem parent = InsertFolderPathNodes(QStringLiteral("Folders\\") + name, lastPart, root, tree);
    InsertNamedItem(tree, lastPart, IMAGE_FOLDER, parent);
    return;
  }
  int image = IMAGE_FOLDER;
  if (MapSystemName(name, image)) InsertNamedItem(tree, name, isCalendar ? IMAGE_CALENDAR : image, root);
}

void CVelmoraNSFFileManager::AddViewListElement(LNViewFolder& element, TreeItem root, QString& errorText,
                                                IFolderTree& tree) {
  QString name;
  NotesGuard(errorText, [&] { name = LNStringToText(element.GetName()); });
  if (name.isEmpty() || m_listAdded.contains(name)) return;
  m_listAdded.append(name);

  bool designRefresh = false;
  NotesGuard(errorText, [&] { designRefresh = element.GetAllowDesignRefreshToModify(); });

  int image = IMAGE_FOLDER;
  // A user view is one item under its full name, backslashes and all.
  if (!designRefresh || MapSystemName(name, image)) InsertNamedItem(tree, name, image, root);
}

bool CVelmoraNSFFileManager::AddNamedView(const QString& name, int image, TreeItem root, IFolderTree& tree) {
  QString dropped;
  LNViewFolder view;
  NotesGuard(dropped, [&] { return m_database.GetViewFolder(TextToLNString(name), &view); });
  if (view.IsNull()) return false;
  if (!NotesGuard(dropped, [&] { return view.Open(0); })) return false;

  QString found;
  NotesGuard(dropped, [&] { found = LNStringToText(view.GetName()); });
  if (!found.isEmpty() && !m_listAdded.contains(found)) {
    m_listAdded.append(found);
    InsertNamedItem(tree, found, image, root);
  }
  NotesGuard(dropped, [&] { return view.Close(); });
  return true;
}

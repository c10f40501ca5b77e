/*
 * Maps a ticked tree item to the view or folder to split; the result starts as skipped and is
 * cleared only past both early returns.
 */
#include "manager/engine/split_item.h"

#include "manager/engine/target_database.h"

SplitItemFolder ResolveSplitItem(const FolderSnapshotItem& item, const FolderTreeSnapshot& tree) {
  SplitItemFolder folder;
  const QString skipped = QStringLiteral("($All)");
  if (item.notesName.isEmpty() && (item.text.isEmpty() || item.text == skipped)) return folder;
  if (item.notesName == skipped) return folder;
  folder.skipped = false;
  folder.notesName = item.notesName.isEmpty() ? NotesFolderName(item.displayPath) : item.notesName;
  // An item with its own notes name is never marked, so it still copies the documents.
  folder.copiedElsewhere = item.notesName.isEmpty() && tree.notesNames.contains(folder.notesName);
  return folder;
}

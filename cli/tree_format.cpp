/*
 * Renders a folder tree in walk order, either as one text line per item or as a JSON array with
 * one object per item.
 */
#include "cli/tree_format.h"

#include "cli/terminal_text.h"
#include "manager/notes/folder_tree_paths.h"
#include "manager/notes/folder_tree_walk.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

QString FormatTreeText(const IFolderTree& tree) {
  QString text;
  WalkFolderTree(tree, TREEITEM_NULL, [&](TreeItem item, int depth) {
    // Two spaces per level, so depth 3 indents by six. Cleaning the name also removes line feeds,
    // which would split the item's line.
    text += QString(2 * depth, u' ') + TerminalText(tree.GetItemText(item)) +
            QStringLiteral("  [image %1, data %2]")
                .arg(tree.GetImage(item))
                .arg(tree.GetItemData(item));
    const QString path = GetItemPath(tree, item);
    if (!path.isEmpty()) text += QStringLiteral("  ") + TerminalText(path);
    text += u'\n';
    return true;
  });
  return text;
}

QByteArray FormatTreeJson(const IFolderTree& tree) {
  QJsonArray items;
  // The array is flat: `depth` and the item order carry the nesting. Names and paths stay
  // unfiltered, unlike in the text form.
  WalkFolderTree(tree, TREEITEM_NULL, [&](TreeItem item, int depth) {
    items.append(QJsonObject{
        {QStringLiteral("depth"), depth},
        {QStringLiteral("text"), tree.GetItemText(item)},
        {QStringLiteral("image"), tree.GetImage(item)},
        {QStringLiteral("itemData"), static_cast<qint64>(tree.GetItemData(item))},
        {QStringLiteral("path"), GetItemPath(tree, item)},
    });
    return true;
  });
  return QJsonDocument(items).toJson(QJsonDocument::Indented);
}

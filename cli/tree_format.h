// The folder tree as quendra-split prints it: every item in tree order with
// its depth, text, picture index, item data and folder path.
#pragma once

#include "manager/notes/folder_tree.h"

#include <QByteArray>
#include <QString>

// One line per item, indented two spaces per level:
//   <text>  [image <n>, data <n>]  <path>
QString FormatTreeText(const IFolderTree& tree);
// A JSON array of {depth, text, image, itemData, path}.
QByteArray FormatTreeJson(const IFolderTree& tree);

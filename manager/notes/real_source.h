// A source in Notes' own format, read without writing: the title, each document's
// summary (note ID, the date it is filed under, its stored bytes) and the views and
// folders. What a split of it could use before folder membership, attachments and
// bodies are read.
//
// Thread: any; reads the file and shares nothing between calls. FillRealFolderTree on
// the thread the tree allows.
#pragma once

#include "manager/notes/folder_tree.h"
#include "platform/lcppn/lntypes.h"
#include "platform/odsfile/ods_views.h"

#include <QString>

#include <cstdint>
#include <unordered_map>
#include <vector>

struct RealSource {
  QString title;
  std::vector<LNNoteSummary> documents;  // by note ID
  std::vector<vq::ods::OdsView> views;   // views and folders, by name
  // The documents of a folder, by its note ID, where its table of them was read; views and
  // the other folders have no count.
  std::unordered_map<uint32_t, qint64> folderDocuments;
};

// Whether `path` starts like a file in Notes' own format (its first bytes only).
bool IsRealSourceFile(const QString& path);

// False with `error` (naming the file and the reason) when the file or a structure in
// it was refused.
bool ReadRealSource(const QString& path, RealSource* source, QString* error);

// One line of the tree of a source's views and folders: the database first, then each
// name's levels by its backslashes, a level shared by several names shown once.
struct RealTreeLine {
  int depth = 0;
  QString text;  // this level
  QString path;  // the levels down to this one, joined by "\"
  QString kind;  // "database", "view", "folder", or "level" for a level that is neither
  QString name;  // a view's or folder's name as its title gives it; empty for the others
  uint32_t noteId = 0;
};
std::vector<RealTreeLine> RealTreeLines(const RealSource& source);

// Fills `tree` (emptied by the caller) with those lines, the database node first; a view
// or folder item carries its name (and a folder its count, where read), a level of names the
// path-node data.
void FillRealFolderTree(const RealSource& source, IFolderTree& tree);

// A UTC date of the file as the layer's date-time (zone 0); kind null when it is no date.
LNDatetime RealDatetime(const vq::ods::OdsTimedate& value);

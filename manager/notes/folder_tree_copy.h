// CopyFolderTree: a tree filled in memory by a worker, handed to the tree the user sees on
// the thread that owns it, so the worker never waits for that thread.
//
// Thread: the one that owns `to` (for the tree control, the user-interface thread), once
// the worker that filled `from` has ended.
#pragma once

#include "manager/notes/folder_tree.h"
#include "manager/notes/memory_folder_tree.h"

// Appends every item of `from` to `to` in the same order and places: text, picture, item
// data, Notes name, document count, check mark, and opened where `from` had it opened.
void CopyFolderTree(const CMemoryFolderTree& from, IFolderTree& to);

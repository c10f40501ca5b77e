// Test helper: small databases made with the layer's creation calls, and a
// tree that runs a callback after each insertion.
#pragma once

#include "manager/notes/memory_folder_tree.h"
#include "manager/notes/notes_text.h"

#include <functional>
#include <string>
#include <vector>

inline LNViewDesign UserFolder(std::string name, LNINT style = 0) {
  LNViewDesign design;
  design.name = std::move(name);
  design.folder = true;
  design.style = style;
  return design;
}

inline LNViewDesign SystemFolder(std::string name, bool calendar = false) {
  LNViewDesign design = UserFolder(std::move(name));
  design.designRefresh = true;
  design.calendar = calendar;
  return design;
}

inline LNViewDesign UserView(std::string name) {
  LNViewDesign design;
  design.name = std::move(name);
  return design;
}

inline LNViewDesign SystemView(std::string name) {
  LNViewDesign design = UserView(std::move(name));
  design.designRefresh = true;
  return design;
}

inline void AddViews(LNDatabase& db, const std::vector<LNViewDesign>& designs) {
  for (const LNViewDesign& design : designs) {
    LNViewFolder created;
    db.CreateViewFolder(design, &created);
  }
}

// Creates `path` with `title` and the views and folders in creation order;
// the file is closed again.
inline void MakeDatabase(const LNNotesSession& session, const QString& path, const QString& title,
                         const std::vector<LNViewDesign>& designs = {}) {
  LNDatabase db;
  session.CreateDatabase(TextToLNString(path), TextToLNString(title), &db);
  if (!db.IsOpen()) db.Open();
  AddViews(db, designs);
  db.Close();
}

// A memory tree that calls onInsert(count, text) after each insertion.
class CHookedFolderTree : public CMemoryFolderTree {
 public:
  TreeItem InsertItem(const QString& text, int image, TreeItem parent, TreeInsert where) override {
    const TreeItem item = CMemoryFolderTree::InsertItem(text, image, parent, where);
    ++inserted_;
    if (onInsert) onInsert(inserted_, text);
    return item;
  }
  std::function<void(int count, const QString& text)> onInsert;

 private:
  int inserted_ = 0;
};

// Views, folders and their entries. A view selects documents (all of them,
// or those whose Form item is in its form list); a folder holds documents
// explicitly. Entries come in a stable order (the order documents were
// saved, or filed for a folder). Navigation codes for Goto:
// LNVFNAVIGATE_FIRST (1) places the entry on the first entry,
// LNVFNAVIGATE_NEXT (6) moves it to the following one.
//
// Thread: any attached thread. Reading the file takes the database's lock; a
// view or folder's own state (opened, entries, position) is shared by the
// copies of its handle and guarded by nothing: it is used by one thread at a
// time, as is an entry.
#pragma once

#include "lnnote.h"

#include <memory>
#include <string>
#include <vector>

struct LNViewFolderBody;
struct LNVFEntryBody;

enum : LNINT {
  LNVFNAVIGATE_FIRST = 1,
  LNVFNAVIGATE_NEXT = 6,
};

class LNVFEntry {
 public:
  LNVFEntry();
  ~LNVFEntry();
  LNVFEntry(const LNVFEntry&);
  LNVFEntry& operator=(const LNVFEntry&);
  bool IsNull() const;
  // The entry's document, known without reading it (0 for a null entry).
  NOTEID GetNoteID() const;
  LNSTATUS GetDocument(LNDocument* doc) const;
  void DeleteBody();

 private:
  friend class LNViewFolder;
  std::shared_ptr<LNVFEntryBody> body_;
};

class LNViewFolder {
 public:
  LNViewFolder();
  ~LNViewFolder();
  LNViewFolder(const LNViewFolder&);
  LNViewFolder& operator=(const LNViewFolder&);
  LNViewFolder(LNViewFolder&&) noexcept;
  LNViewFolder& operator=(LNViewFolder&&) noexcept;

  bool IsNull() const;
  bool IsOpen() const;
  // The entry list is read once per Open, when first needed.
  LNSTATUS Open(LNINT flags = 0);
  LNSTATUS Close();
  // Writes the design note (a new folder exists in the file after Save).
  LNSTATUS Save(LNINT flags = 0);
  void DeleteBody();

  bool IsFolder() const;
  bool IsCalendar() const;
  LNString GetName() const;
  LNINT GetStyle() const;
  bool GetAllowDesignRefreshToModify() const;
  LNINT GetColumnCount() const;
  // Needs an open view or folder. A failure to read the entries gives 0 and
  // reaches the caller only thrown; the form below returns it.
  LNINT GetEntryCount() const;
  // Beyond what the system calls: the count, or why it cannot be read.
  LNSTATUS GetEntryCount(LNINT* count) const;
  // Beyond what the system calls: the note ids of every entry, in order, at
  // once (a whole folder's list without an entry object for each).
  LNSTATUS GetEntryIds(std::vector<NOTEID>* ids) const;
  LNSTATUS Goto(LNINT navigation, LNVFEntry* entry);
  // Folders only; the document must be saved in this database.
  LNSTATUS FolderAddDocument(const LNDocument& doc);
  // The same for the document of that id in this database, not read for it.
  LNSTATUS FolderAddNote(NOTEID id);

  LNViewDesign GetDesign() const;
  // Beyond what the system calls: what decides the notes a view lists. Two
  // views of one database with the same key list the same notes in the same
  // order, so a reader may read them once. Empty for a folder (its own
  // entries) and for a handle that fails: nothing to share.
  std::string GetSelectionKey() const;

 private:
  friend class LNDatabase;
  friend class LNViewFolderArray;
  explicit LNViewFolder(std::shared_ptr<LNViewFolderBody> body);
  std::shared_ptr<LNViewFolderBody> body_;
};

class LNViewFolderArray {
 public:
  LNViewFolderArray();
  ~LNViewFolderArray();
  LNViewFolderArray(const LNViewFolderArray&);
  LNViewFolderArray& operator=(const LNViewFolderArray&);
  bool IsNull() const;
  LNINT GetCount() const;
  // Elements in creation order; an index out of range gives a null element.
  LNViewFolder operator[](LNINT index) const;

 private:
  friend class LNDatabase;
  std::shared_ptr<std::vector<LNViewFolder>> items_;
};

// LNNote / LNDocument: a shared handle on one note of a database. A handle
// made by LNDatabase::CreateDocument lives in memory until Save writes it;
// after Save returns the note is in the database file on disk.
//
// Thread: any attached thread. Reading and writing the file takes the
// database's lock; the note's own state (opened, items) is shared by the
// copies of its handle and guarded by nothing: a note is used by one thread at
// a time.
#pragma once

#include "lndatetime.h"
#include "lnstring.h"
#include "platform/lcppn/lntypes.h"

#include <memory>
#include <string>
#include <variant>
#include <vector>

struct LNNoteBody;
class LNDatabase;

class LNNote {
 public:
  LNNote();
  virtual ~LNNote();
  LNNote(const LNNote&);
  LNNote& operator=(const LNNote&);
  LNNote(LNNote&&) noexcept;
  LNNote& operator=(LNNote&&) noexcept;

  bool IsNull() const;
  bool IsOpen() const;
  // Loads items and attachments (a new, unsaved note is open already).
  LNSTATUS Open(LNINT flags = 0);
  LNSTATUS Close();
  // Writes the note to its database file (insert or update).
  LNSTATUS Save(LNINT flags = 0);
  // Releases what this handle refers to; the handle becomes null.
  void DeleteBody();

  LNSTATUS GetCreated(LNDatetime* created) const;
  LNSTATUS SetCreated(const LNDatetime& created);

  // 0 until the note has been saved.
  NOTEID GetNoteID() const;
  // 32 hex digits, unique per note and per copy.
  LNString GetUniversalID() const;
  // For tools that must make reproducible files; before the first Save.
  LNSTATUS SetUniversalID(const LNString& unid);

  // Items and attachments (need an open note).
  LNSTATUS GetItems(std::vector<LNItem>* items) const;
  LNSTATUS GetItem(const LNString& name, LNItemValue* value) const;
  LNSTATUS SetItem(const LNString& name, LNItemValue value);
  LNSTATUS GetAttachments(std::vector<LNAttachment>* attachments) const;
  LNSTATUS AddAttachment(const LNString& name, std::string data);
  // Text of an item, list items joined by ", "; empty when absent.
  LNString GetItemText(const LNString& name) const;
  // Bytes of all items and attachments, as stored.
  LNINT64 GetSize() const;
  // GetSize's figure for a saved note that is not open as well, read from the
  // file's row headers: nothing is loaded.
  LNSTATUS GetStoredSize(LNINT64* bytes) const;

  // The database the note belongs to.
  LNDatabase GetDatabase() const;

 protected:
  friend class LNDatabase;
  friend class LNViewFolder;
  friend class LNVFEntry;
  explicit LNNote(std::shared_ptr<LNNoteBody> body);
  std::shared_ptr<LNNoteBody> body_;
};

class LNDocument : public LNNote {
 public:
  LNDocument() = default;
  using LNNote::LNNote;
};

// NsfInspector: reads what the tools report about a database: title, views
// and folders with their design and entry counts, document count, ACL, and
// each document's identity, creation date-time, items, size and folders.
// It only reads: the file is opened through the layer, which never writes
// on open or read.
#pragma once

#include "tools/nsfdescription.h"

#include <QString>

#include <functional>

struct NsfViewInfo {
  LNViewDesign design;
  LNINT entries = 0;
};

struct NsfDatabaseInfo {
  std::string title;
  std::vector<NsfViewInfo> views;  // folders first, then views
  LNINT64 documents = 0;
  std::vector<LNAclEntry> acl;
};

struct NsfDocumentInfo {
  NOTEID noteId = 0;
  std::string unid;
  LNDatetime created;
  std::string form;
  std::string subject;
  std::string fixtureId;
  LNINT64 bytes = 0;           // items and attachments as stored
  std::int64_t bodyBytes = -1;  // < 0: no Body item
  std::vector<NsfAttachmentDescription> attachments;
  std::vector<LNItem> items;   // every other item
  std::vector<std::string> folders;
};

class NsfInspector {
 public:
  explicit NsfInspector(const LNNotesSession& session);
  ~NsfInspector();
  NsfInspector(const NsfInspector&) = delete;
  NsfInspector& operator=(const NsfInspector&) = delete;

  bool Open(const QString& path, QString* error);
  bool ReadInfo(NsfDatabaseInfo* info, QString* error) const;
  // Calls `visit` for each document of the view or folder `view` (every
  // document when empty), in its order; `visit` returning false stops.
  bool ReadDocuments(const QString& view, const std::function<bool(const NsfDocumentInfo&)>& visit,
                     QString* error) const;

 private:
  bool ReadDocument(LNDocument& doc, NsfDocumentInfo* info, QString* error) const;

  const LNNotesSession& session_;
  LNDatabase db_;
  QString path_;
};

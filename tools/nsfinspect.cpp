/*
 * Reads a database through the layer and copies what it finds into plain structs that stay usable
 * after the database is closed. Open has to succeed first, because ReadInfo and ReadDocuments work
 * on the handle it stores; the destructor closes that handle. ReadDocuments walks either all note
 * IDs or the entries of one view, lets ReadDocument fill a struct for each document and hands it
 * to the caller's visitor. Layer calls that return a status pass through Failed, and the first
 * failure ends the reading with one message.
 */
#include "tools/nsfinspect.h"

#include "tools/nsfstatus.h"

#include <QCoreApplication>

#include <set>

namespace {

QString Tr(const char* text) { return QCoreApplication::translate("quendra-nsf", text); }

// True means failure, so calls can be chained with `||` and stop at the first one that goes wrong,
// whose message is kept. `error` may be null when the caller wants no text.
bool Failed(LNSTATUS status, const QString& what, QString* error) {
  if (status == LNNOERROR) return false;
  if (error) *error = what + QStringLiteral(": ") + NsfStatusText(status);
  return true;
}

// An item that holds something other than a single text gives an empty string; get_if returns null
// there, where std::get would throw.
std::string TextOf(const LNItemValue& value) {
  const std::string* text = std::get_if<std::string>(&value);
  return text ? *text : std::string();
}

}  // namespace

// Keeps a reference, so the session must outlive the inspector.
NsfInspector::NsfInspector(const LNNotesSession& session) : session_(session) {}

// The handle is null if Open was never called, and not open if opening failed; only an open one is
// closed.
NsfInspector::~NsfInspector() {
  if (!db_.IsNull() && db_.IsOpen()) db_.Close();
}

// The database is opened only once GetDatabase has delivered a handle.
bool NsfInspector::Open(const QString& path, QString* error) {
  path_ = path;
  const QString what = Tr(QT_TRANSLATE_NOOP("quendra-nsf", "cannot open %1")).arg(path);
  return !Failed(session_.GetDatabase(LNString(path.toStdString()), &db_), what, error) &&
         !Failed(db_.Open(), what, error);
}

// Collects into a local result and moves it out at the end, so `*info` is unchanged after a
// failure.
bool NsfInspector::ReadInfo(NsfDatabaseInfo* info, QString* error) const {
  NsfDatabaseInfo result;
  result.title = db_.GetTitle().str();
  LNViewFolderArray folders;
  LNViewFolderArray views;
  if (Failed(db_.GetFolders(&folders),
             Tr(QT_TRANSLATE_NOOP("quendra-nsf", "cannot list the folders")), error) ||
      Failed(db_.GetViews(&views), Tr(QT_TRANSLATE_NOOP("quendra-nsf", "cannot list the views")),
             error))
    return false;
  // Names already reported. Folders are walked first, so a name found in both arrays appears once,
  // as the folder, and the later entry is skipped before it is opened.
  std::set<std::string> seen;
  for (const LNViewFolderArray* array : {&folders, &views}) {
    // The null test comes before GetCount in the condition, so a null array is simply passed over.
    for (LNINT i = 0; !array->IsNull() && i < array->GetCount(); ++i) {
      LNViewFolder viewFolder = (*array)[i];
      if (viewFolder.IsNull()) continue;
      NsfViewInfo view;
      view.design = viewFolder.GetDesign();
      if (!seen.insert(view.design.name).second) continue;
      if (Failed(viewFolder.Open(),
                 Tr(QT_TRANSLATE_NOOP("quendra-nsf", "cannot open \"%1\""))
                     .arg(QString::fromStdString(view.design.name)),
                 error))
        return false;
      LNINT entries = 0;
      const QString what = Tr(QT_TRANSLATE_NOOP("quendra-nsf", "cannot read \"%1\""))
                               .arg(QString::fromStdString(view.design.name));
      if (Failed(viewFolder.GetEntryCount(&entries), what, error)) return false;
      view.entries = entries;
      // Closed before the next one is opened.
      viewFolder.Close();
      result.views.push_back(std::move(view));
    }
  }
  if (Failed(db_.GetDocumentCount(&result.documents),
             Tr(QT_TRANSLATE_NOOP("quendra-nsf", "cannot count the documents")), error) ||
      Failed(db_.GetAcl(&result.acl), Tr(QT_TRANSLATE_NOOP("quendra-nsf", "cannot read the ACL")),
             error))
    return false;
  *info = std::move(result);
  return true;
}

// Accepts a document that is open or not and opens it only if needed. Like ReadInfo, it writes
// `*info` only on success.
bool NsfInspector::ReadDocument(LNDocument& doc, NsfDocumentInfo* info, QString* error) const {
  NsfDocumentInfo result;
  result.noteId = doc.GetNoteID();
  const QString what =
      Tr(QT_TRANSLATE_NOOP("quendra-nsf", "cannot read note %1")).arg(result.noteId);
  if (!doc.IsOpen() && Failed(doc.Open(), what, error)) return false;
  result.unid = doc.GetUniversalID().str();
  std::vector<LNItem> items;
  std::vector<LNAttachment> attachments;
  std::vector<LNString> folders;
  if (Failed(doc.GetCreated(&result.created), what, error) || Failed(doc.GetItems(&items), what, error) ||
      Failed(doc.GetAttachments(&attachments), what, error) ||
      Failed(db_.GetFoldersOfDocument(result.noteId, &folders), what, error))
    return false;
  result.bytes = doc.GetSize();
  // Four items have fields of their own; the rest are moved into `items`, so `item` must not be
  // used after that. Without a Body item `bodyBytes` stays -1, while a Body that is empty or not a
  // text gives 0.
  for (LNItem& item : items) {
    if (item.name == "Form") {
      result.form = TextOf(item.value);
    } else if (item.name == "Subject") {
      result.subject = TextOf(item.value);
    } else if (item.name == "FixtureId") {
      result.fixtureId = TextOf(item.value);
    } else if (item.name == "Body") {
      // Counts bytes, not characters.
      result.bodyBytes = static_cast<std::int64_t>(TextOf(item.value).size());
    } else {
      result.items.push_back(std::move(item));
    }
  }
  for (const LNAttachment& attachment : attachments)
    result.attachments.push_back({attachment.name, static_cast<std::int64_t>(attachment.data.size())});
  for (const LNString& folder : folders) result.folders.push_back(folder.str());
  *info = std::move(result);
  return true;
}

// One `info` is reused for all documents, so a visitor must copy what it wants to keep. Stopping
// early counts as success; false is returned only for a failed read.
bool NsfInspector::ReadDocuments(const QString& view, const std::function<bool(const NsfDocumentInfo&)>& visit,
                                 QString* error) const {
  NsfDocumentInfo info;
  if (view.isEmpty()) {
    std::vector<NOTEID> ids;
    if (Failed(db_.GetNoteIDs(&ids),
               Tr(QT_TRANSLATE_NOOP("quendra-nsf", "cannot list the documents")), error))
      return false;
    for (const NOTEID id : ids) {
      LNDocument doc;
      if (Failed(db_.GetDocument(id, &doc),
                 Tr(QT_TRANSLATE_NOOP("quendra-nsf", "cannot read note %1")).arg(id), error) ||
          !ReadDocument(doc, &info, error))
        return false;
      if (!visit(info)) break;
    }
    return true;
  }

  LNViewFolder viewFolder;
  const QString what = Tr(QT_TRANSLATE_NOOP("quendra-nsf", "cannot open view \"%1\"")).arg(view);
  if (Failed(db_.GetViewFolder(LNString(view.toStdString()), &viewFolder), what, error) ||
      Failed(viewFolder.Open(), what, error))
    return false;
  LNINT count = 0;
  if (Failed(viewFolder.GetEntryCount(&count), what, error)) return false;
  LNVFEntry entry;
  // Starts with FIRST and then uses NEXT: three entries mean FIRST, NEXT, NEXT. An empty view
  // never calls Goto.
  for (LNINT i = 0; i < count; ++i) {
    LNDocument doc;
    if (Failed(viewFolder.Goto(i == 0 ? LNVFNAVIGATE_FIRST : LNVFNAVIGATE_NEXT, &entry), what, error) ||
        Failed(entry.GetDocument(&doc), what, error) || !ReadDocument(doc, &info, error))
      return false;
    // Leaves the loop rather than the method, so the view is still closed.
    if (!visit(info)) break;
  }
  viewFolder.Close();
  return true;
}

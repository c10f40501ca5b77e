#include "manager/engine/target_database.h"

#include "manager/notes/notes_guard.h"
#include "manager/notes/notes_text.h"

namespace {

const QString kFoldersPrefix = QStringLiteral("Folders\\");

}  // namespace

QString NotesFolderName(const QString& displayPath) {
  // Folders\Projects\2020 gives Projects\2020; the prefix is matched by case and dropped once, and
  // Folders without a backslash stays as it is.
  return displayPath.startsWith(kFoldersPrefix) ? displayPath.mid(kFoldersPrefix.size()) : displayPath;
}

bool CreateTargetDatabase(CVelmoraNSFFileManager& target, const QString& samplePath,
                          const QString& targetPath, const TargetIdentity& identity, QString& errorText) {
  // Success is judged from m_database at the end, so a database held from an earlier target must
  // be let go first.
  target.CloseDatabase();
  if (samplePath.isEmpty() || targetPath.isEmpty()) return false;
  LNNotesSession* session = target.m_pSession;
  if (session == nullptr) return false;

  LNDatabase sample;
  NotesGuard(errorText,
             [&] { return session->GetDatabase(TextToLNString(samplePath), &sample, LNString()); });
  if (!sample.IsNull()) {
    NotesGuard(errorText, [&] { return sample.Open(0); });
    LNCreateDatabaseOptions options;
    options.SetCopyACL(true);
    options.SetCreateFTIndex(false);
    options.SetCopyDesignOnly(true);
    options.SetInheritDesign(false);
    options.SetACL(identity.acl);
    if (!identity.title.isEmpty()) options.SetTitle(TextToLNString(identity.title).str());
    NotesGuard(errorText, [&] {
      return session->CreateDatabaseCopyOrReplica(sample, TextToLNString(targetPath), LNString(),
                                                  options, &target.m_database, true);
    });
    NotesGuard(errorText, [&] { return sample.Close(); });
    sample = LNDatabase();
  }
  if (target.m_database.IsNull()) return false;
  if (target.m_database.IsOpen()) return true;
  return NotesGuard(errorText, [&] { return target.m_database.Open(0); });
}

bool CreateTargetFolder(CVelmoraNSFFileManager& target, const QString& name, QString& errorText) {
  target.CloseCurrentFolder();
  LNViewFolder& folder = target.m_currentFolder;

  const bool found = NotesGuard(
      errorText, [&] { return target.m_database.GetViewFolder(TextToLNString(name), &folder); });
  if (found && !folder.IsNull()) {
    QString existing;
    if (NotesGuard(errorText, [&] { return folder.Open(0); })) {
      NotesGuard(errorText, [&] { existing = LNStringToText(folder.GetName()); });
    }
    // The comparison is case-sensitive: asked for Mail, an answer named mail is not used and a new
    // folder is created.
    if (existing == name) return true;
  }
  // A lookup that answered with another name must not receive the documents.
  folder = LNViewFolder();
  NotesGuard(errorText, [&] {
    const LNSTATUS created = target.m_database.CreateFolder(TextToLNString(name), &folder);
    // Save runs only after a successful creation; otherwise the creation's own error goes to
    // NotesGuard.
    return created != LNNOERROR ? created : folder.Save(0);
  });
  if (folder.IsNull()) return false;
  NotesGuard(errorText, [&] { return folder.Open(0); });
  return true;
}

bool OpenSourceFolder(CVelmoraNSFFileManager& source, const QString& name, LNViewFolder& folder,
                      QString* errorText) {
  QString error;
  LNSTATUS found = LNNOERROR;
  const bool ok = NotesGuard(error, [&] {
    // A name the source does not hold is no failure: tell it apart from one it cannot read.
    try {
      found = source.m_database.GetViewFolder(TextToLNString(name), &folder);
    } catch (LNSTATUS code) {
      // Kept outside the guard, which hands back only a result and a text, not the code.
      found = code;
    }
    return found != LNNOERROR || folder.IsNull() ? found : folder.Open(0);
  });
  if (ok && !folder.IsNull()) return true;
  // A missing name leaves LNERR_VIEW_NOT_FOUND in found and gives an empty text; a folder that was
  // found but did not open leaves LNNOERROR there and gives the guard's text.
  if (errorText != nullptr) *errorText = found == LNERR_VIEW_NOT_FOUND ? QString() : error;
  return false;
}

bool CopyAndFileDocument(CVelmoraNSFFileManager& target, const LNDocument& source, LNDocument& copy,
                         QString* errorText) {
  if (target.m_currentFolder.IsNull()) return false;
  QString error;
  if (!NotesGuard(error, [&] { return target.m_database.CopyDocument(source, &copy); }) ||
      copy.IsNull()) {
    if (errorText != nullptr) *errorText = error;
    return false;
  }
  QString dropped;  // the copy stands; a view or a folder that refused it shows in the target
  if (target.m_currentFolder.IsFolder())
    NotesGuard(dropped, [&] { return target.m_currentFolder.FolderAddDocument(copy); });
  return true;
}

bool FileSavedDocument(CVelmoraNSFFileManager& target, NOTEID id, QString* errorText) {
  LNViewFolder& folder = target.m_currentFolder;
  if (folder.IsNull()) return false;
  if (!folder.IsFolder()) return true;
  QString error;
  if (NotesGuard(error, [&] { return folder.FolderAddNote(id); })) return true;
  if (errorText != nullptr) *errorText = error;
  return false;
}

#include "manager/notes/nsf_file_manager.h"

#include "manager/notes/messages.h"
#include "manager/notes/notes_guard.h"
#include "manager/notes/notes_own_format.h"

CVelmoraNSFFileManager::CVelmoraNSFFileManager(LNNotesSession* session) : m_pSession(session) {}

CVelmoraNSFFileManager::~CVelmoraNSFFileManager() { CloseDatabase(); }

bool CVelmoraNSFFileManager::OpenDatabase(const QString& path, QString& errorText) {
  if (path.isEmpty()) return false;

  QString dropped;  // see below: the handle goes whatever the close says
  if (!m_database.IsNull()) {
    // The handle goes in any case; a failed close must not stop the next open.
    NotesGuard(dropped, [&] { return m_database.Close(); });
    m_database = LNDatabase();
  }
  // A file in Notes' own format is described from its header, never opened by the layer.
  if (RefuseNotesOwnFormat(path, errorText)) return false;
  // A binding failure shows in the open below.
  if (m_pSession) {
    NotesGuard(dropped, [&] {
      return m_pSession->GetDatabase(TextToLNString(path), &m_database, LNString());
    });
  }
  bool opened = NotesGuard(errorText, [&] { return m_database.Open(); });

  QString title;
  if (opened) {
    opened = NotesGuard(errorText, [&] { title = LNStringToText(m_database.GetTitle()); });
  }
  title = title.trimmed();

  // A Notes database has a title: a file without one is not accepted.
  if (title.isEmpty()) {
    if (errorText.isEmpty())
      errorText = Translated(kMsgIncorrectFileFormat).replace(kMsgPathPlaceholder, path);
    CloseDatabase();
    return false;
  }
  return opened;
}

void CVelmoraNSFFileManager::CloseDatabase() {
  CloseCurrentFolder();
  if (m_database.IsOpen()) {
    QString dropped;  // a read-only close loses nothing; writers commit before they close
    NotesGuard(dropped, [&] { return m_database.Close(); });
    m_database = LNDatabase();
  }
}

void CVelmoraNSFFileManager::CloseCurrentFolder() {
  if (m_currentFolder.IsNull()) return;
  QString dropped;  // a folder handle going away has nothing left to write
  NotesGuard(dropped, [&] { return m_currentFolder.Close(); });
  m_currentFolder = LNViewFolder();
}

void CVelmoraNSFFileManager::SaveCurrentFolder() {
  if (m_currentFolder.IsNull()) return;
  QString dropped;  // a design that could not be saved shows when the folder is filled
  NotesGuard(dropped, [&] { return m_currentFolder.Save(0); });
}

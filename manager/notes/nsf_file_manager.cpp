#include "manager/notes/nsf_file_manager.h"

#include "manager/notes/notes_guard.h"

CVelmoraNSFFileManager::CVelmoraNSFFileManager(LNNotesSession* session) : m_pSession(session) {}

CVelmoraNSFFileManager::~CVelmoraNSFFileManager() {
  CloseDatabase();
  m_listAdded.clear();
}

bool CVelmoraNSFFileManager::OpenDatabase(const QString& path, QString& errorText) {
  if (path.isEmpty()) return false;

  if (!m_database.IsNull()) {
    try {
      m_database.Close();
    } catch (...) {
      // The handle goes in any case; a failed close must not stop the next open.
    }
    m_database = LNDatabase();
  }

  try {
    if (m_pSession) m_pSession->GetDatabase(TextToLNString(path), &m_database, LNString());
  } catch (...) {
    // A binding failure shows in the open below.
  }

  bool opened = false;
  try {
    m_database.Open();
    opened = true;
  } catch (LNSTATUS code) {
    errorText = NotesErrorText(code);
  } catch (const char* text) {
    errorText = NotesThrownText(text);
  } catch (...) {
  }

  QString title;
  if (opened) {
    opened = false;
    opened = NotesGuard(errorText, [&] { title = LNStringToText(m_database.GetTitle()); });
  }
  title = title.trimmed();

  // A Notes database has a title: a file without one is not accepted.
  if (title.isEmpty()) {
    if (errorText.isEmpty())
      errorText = QStringLiteral("\"<<NSF>>\" Incorrect File Format.").replace(QStringLiteral("<<NSF>>"), path);
    CloseDatabase();
    return false;
  }
  return opened;
}

void CVelmoraNSFFileManager::CloseDatabase() {
  CloseCurrentFolder();
  if (m_database.IsOpen()) {
    QString dropped;
    NotesGuard(dropped, [&] { m_database.Close(); });
    m_database = LNDatabase();
  }
}

void CVelmoraNSFFileManager::CloseCurrentFolder() {
  if (m_currentFolder.IsNull()) return;
  QString dropped;
  NotesGuard(dropped, [&] { m_currentFolder.Close(); });
  m_currentFolder = LNViewFolder();
}

void CVelmoraNSFFileManager::SaveCurrentFolder() {
  if (m_currentFolder.IsNull()) return;
  QString dropped;
  NotesGuard(dropped, [&] { m_currentFolder.Save(0); });
}

/*
 * Reads a file's title and document count by one of two ways, chosen from its first bytes. The
 * check comes first because OpenDatabase refuses a file in Notes' own format.
 */
#include "manager/notes/source_description.h"

#include "manager/notes/notes_guard.h"
#include "manager/notes/nsf_file_manager.h"
#include "manager/notes/real_source.h"

bool ReadSourceDescription(const QString& path, LNNotesSession& session,
                           SourceDescription* description) {
  *description = SourceDescription();
  QString dropped;  // a file that does not open shows nothing; Next says why
  if (IsRealSourceFile(path)) {
    RealSource real;
    if (!ReadRealSource(path, &real, &dropped)) return false;
    description->title = real.title;
    description->documents = static_cast<qint64>(real.documents.size());
    return true;
  }
  CVelmoraNSFFileManager source(&session);
  if (!source.OpenDatabase(path, dropped)) return false;
  QString title;
  LNINT64 documents = 0;
  // A failed title read skips the count. Both results wait in locals until the database is closed,
  // so a failure leaves the description empty with its count at -1.
  const bool read =
      NotesGuard(dropped, [&] { title = LNStringToText(source.m_database.GetTitle()); }) &&
      NotesGuard(dropped, [&] { return source.m_database.GetDocumentCount(&documents); });
  source.CloseDatabase();
  if (!read) return false;
  description->title = title.trimmed();
  description->documents = documents;
  return true;
}

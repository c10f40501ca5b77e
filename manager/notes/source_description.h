// What the source page shows of a chosen file besides its size: its title and how many
// documents it holds, read without writing. A database of ours is opened through the Notes
// layer; a file in Notes' own format is read by its reader, never by the layer.
//
// Thread: a worker attached to Notes (CNotesThreadAttach) while the process session is
// initialised; a file in Notes' own format needs no session. Shares nothing between calls.
#pragma once

#include <QString>

class LNNotesSession;

struct SourceDescription {
  QString title;
  qint64 documents = -1;  // -1: not read
};

// False (and an empty description) when the file does not open as a database.
bool ReadSourceDescription(const QString& path, LNNotesSession& session,
                           SourceDescription* description);

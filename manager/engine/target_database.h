// Creating target databases and the folders inside them. Each Notes call is
// guarded on its own: a failure's text goes into the error text and the next
// step finds nothing to work on.
#pragma once

#include "manager/notes/nsf_file_manager.h"

#include <QString>

#include <vector>

// What a new target takes from its source rather than from the sample: who
// may open it (the source's ACL, so that no entry is wider than there) and
// its title.
struct TargetIdentity {
  std::vector<LNAclEntry> acl;
  QString title;  // empty: the sample's
};

// Creates `targetPath` as a design-only copy of the sample database with
// `identity`'s ACL and title, and opens it in `target`. True when the new
// database is open.
bool CreateTargetDatabase(CVelmoraNSFFileManager& target, const QString& samplePath,
                          const QString& targetPath, const TargetIdentity& identity, QString& errorText);

// Makes the folder `notesName` the target's current folder: an existing view
// or folder of exactly that name, or a new folder. True when the target has
// an open current folder.
bool CreateTargetFolder(CVelmoraNSFFileManager& target, const QString& notesName,
                        QString& errorText);

// Finds and opens the source's view or folder `notesName`. When it cannot, `errorText`
// (if given) says why, and is empty when the source has no view or folder of that name.
bool OpenSourceFolder(CVelmoraNSFFileManager& source, const QString& notesName,
                      LNViewFolder& folder, QString* errorText = nullptr);

// Saves a copy of `source` in the target and files it into the target's
// current folder: true when the copy was saved; false without a current
// folder. A view as the current folder selects its documents itself: the
// copy is only saved. A failure's reason goes to `errorText`, when given.
bool CopyAndFileDocument(CVelmoraNSFFileManager& target, const LNDocument& source, LNDocument& copy,
                         QString* errorText = nullptr);

// Files the target's saved document `id` into the current folder; true
// when it is there (a view selects its documents itself).
bool FileSavedDocument(CVelmoraNSFFileManager& target, NOTEID id, QString* errorText = nullptr);

// The Notes name a path node's display path stands for (a leading
// "Folders\" dropped); an item made for a view or folder keeps its own.
QString NotesFolderName(const QString& displayPath);

// ST_SPLIT_JOB: the inputs a front end hands to a split before its thread
// starts. The folders are a copy taken before the start; every pointer is
// borrowed and must outlive the run, that is, stay alive until the notify
// object has received kSplitFinishedEvent.
#pragma once

#include "manager/engine/split_frontend.h"
#include "manager/engine/split_options.h"
#include "manager/engine/status_grid.h"
#include "manager/notes/folder_tree_snapshot.h"

#include <QObject>
#include <QString>

class CVelmoraNSFFileManager;

struct ST_SPLIT_JOB {
  CVelmoraNSFFileManager* source = nullptr;  // open source database and its session
  ST_SPLIT_OPTIONS* options = nullptr;       // its target folder is where every target goes
  FolderTreeSnapshot folders;                // its checked items are the folders to split
  IProgressControl* progress = nullptr;
  IStatusTextControl* statusText = nullptr;
  IStatusGrid* statusGrid = nullptr;
  IMessageBoxes* messages = nullptr;
  QObject* notifyWindow = nullptr;           // told with kSplitFinishedEvent at the end
  // Set by the engine, when the target folder's name had to be changed to be
  // usable, to the folder the targets were written to; read after the end.
  QString* targetFolderUsed = nullptr;
};

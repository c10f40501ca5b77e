// The slots of one connection's statement cache (LNConnection::Prepare): one
// per statement of the storage's tables, so that each is prepared once.
//
// Thread: any (constants).
#pragma once

#include "platform/lcppn/lnfilingqueue.h"

enum LNSlot : int {
  kVerifySchema,
  kReadTitle,
  kWriteTitle,
  kReadAcl,
  kFindAcl,
  kUpdateAcl,
  kInsertAcl,
  kReadDesigns,
  kInsertDesign,
  kUpdateDesign,
  kCountNotes,
  kReadNoteIds,
  kReadNoteIdsByForm,
  kReadNote,
  kReadNoteSummaries,
  kReadAttachmentBytes,
  kReadItems,
  kReadAttachments,
  kInsertNote,
  kUpdateNote,
  kDeleteAttachments,
  kInsertAttachment,
  kNoteExists,
  kInsertFilings,  // the filing queue's statements, kSlots of them
  kInsertFilingsEnd = kInsertFilings + LNFilingQueue::kSlots - 1,
  kReadFolderEntries,
  kReadFolderNames,
  kReadStoredBytes,
};

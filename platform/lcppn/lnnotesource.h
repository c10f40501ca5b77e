// Reading the whole of a note (identity, creation date-time, items and
// attachments) to copy it: shared with the note when it is open (it is copied
// only when one side changes it), else read from its database, without
// changing the note's own state.
#pragma once

#include "platform/lcppn/lnbody.h"

#include <memory>

LNSTATUS LNReadNoteSource(const LNNoteBody& note, LNNoteRecord* record,
                          std::shared_ptr<LNNoteContent>* content);

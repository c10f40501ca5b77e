// Reading the whole of a note (identity, creation date-time, items and
// attachments) to copy it: shared with the note when it is open (it is copied
// only when one side changes it), else read from its database, without
// changing the note's own state.
//
// Thread: the one using the note. Takes the note's database lock when it reads,
// so REQUIRES: no other database's lock held (two copies in opposite
// directions must not wait for each other).
#pragma once

#include "platform/lcppn/lnbody.h"

#include <memory>

LNSTATUS LNReadNoteSource(const LNNoteBody& note, LNNoteRecord* record,
                          std::shared_ptr<LNNoteContent>* content);

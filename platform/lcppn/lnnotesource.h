// Reading the whole of a note (identity, creation date-time, items and
// attachments) to copy it: from memory when the note is open, else from its
// database, without changing the note's own state.
#pragma once

#include "platform/lcppn/lnbody.h"

LNSTATUS LNReadNoteSource(const LNNoteBody& note, LNNoteRecord* record, LNNoteContent* content);

// The first and last creation days of a source's documents, in local time:
// what the range dialogs propose, so that a range list left empty takes the
// whole mail rather than today.
//
// Thread: the caller's, attached to Notes; reads the source's summaries only.
#pragma once

#include "manager/engine/ole_date_time.h"

class CVelmoraNSFFileManager;

// False when the source has no document with a readable creation time.
bool SourceDateSpan(CVelmoraNSFFileManager& source, COleDateTime& first, COleDateTime& last);

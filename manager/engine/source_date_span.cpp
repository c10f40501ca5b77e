/*
 * Finds the earliest and latest creation date in one pass over the source's note summaries,
 * skipping those whose date does not convert; first and last stay untouched when it returns false.
 */
#include "manager/engine/source_date_span.h"

#include "manager/engine/date_filter.h"
#include "manager/notes/notes_guard.h"
#include "manager/notes/nsf_file_manager.h"

#include <vector>

bool SourceDateSpan(CVelmoraNSFFileManager& source, COleDateTime& first, COleDateTime& last) {
  std::vector<LNNoteSummary> summaries;
  QString dropped;  // a source that cannot be read proposes nothing
  if (!NotesGuard(dropped, [&] { return source.m_database.GetNoteSummaries(&summaries); }))
    return false;
  bool found = false;
  for (const LNNoteSummary& summary : summaries) {
    COleDateTime created(0.0);
    if (!ConvertCreatedDate(summary.created, created)) continue;
    // The first readable date sets both ends, so the values passed in never count.
    if (!found || created < first) first = created;
    if (!found || last < created) last = created;
    found = true;
  }
  return found;
}

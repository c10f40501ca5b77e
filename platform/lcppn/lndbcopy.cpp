/*
 * Fills the target inside one batch, so a copy is committed whole or rolled back. Title and
 * designs go in first, then the access list when one is asked for, and documents and filings last.
 * The map built while designs are inserted carries the new folder ids over to the filing step,
 * which is why designs must come before filings.
 */
#include "platform/lcppn/lndbcopy.h"

#include <map>

namespace {

LNSTATUS CopyDocuments(LNStorage& source, LNStorage& target, const std::map<std::int64_t, std::int64_t>& folders) {
  std::vector<NOTEID> ids;
  if (LNSTATUS status = source.ReadNoteIds(&ids)) return status;
  for (const NOTEID id : ids) {
    LNNoteRecord record;
    LNNoteContent content;
    if (LNSTATUS status = source.ReadNote(id, &record)) return status;
    if (LNSTATUS status = source.ReadNoteContent(id, &content)) return status;
    if (LNSTATUS status = target.WriteNote(&record, content, false)) return status;
  }
  for (const auto& [sourceFolder, targetFolder] : folders) {
    std::vector<NOTEID> entries;
    if (LNSTATUS status = source.ReadFolderEntries(sourceFolder, &entries)) return status;
    for (const NOTEID id : entries) {
      // Only the folder id is translated: the target numbers its designs itself, while documents
      // keep their source ids. If source folder 7 was inserted as 3, its entry for note 12 is
      // filed as (3, 12).
      if (LNSTATUS status = target.AddFiling(targetFolder, id)) return status;
    }
  }
  return LNNOERROR;
}

LNSTATUS CopyContent(LNStorage& source, LNStorage& target, const LNCreateDatabaseOptions& options) {
  std::string title;
  if (options.GetTitle()) {
    title = *options.GetTitle();
  } else if (LNSTATUS status = source.ReadTitle(&title)) {
    return status;
  }
  if (LNSTATUS status = target.WriteTitle(title)) return status;

  std::vector<LNDesignRecord> designs;
  if (LNSTATUS status = source.ReadDesigns(&designs)) return status;
  std::map<std::int64_t, std::int64_t> folders;  // source folder id -> target folder id
  for (const auto& record : designs) {
    std::int64_t id = 0;
    if (LNSTATUS status = target.InsertDesign(record.design, &id)) return status;
    // Views stay out of the map, as only folder entries are copied.
    if (record.design.folder) folders[record.id] = id;
  }

  if (options.GetACL() || options.GetCopyACL()) {
    std::vector<LNAclEntry> acl;
    // A list given in the options wins, even when copying the source's list is also asked for.
    if (options.GetACL()) {
      acl = *options.GetACL();
    } else if (LNSTATUS status = source.ReadAcl(&acl)) {
      return status;
    }
    for (const auto& entry : acl) {
      if (LNSTATUS status = target.WriteAclEntry(entry)) return status;
    }
  }
  return options.GetCopyDesignOnly() ? LNNOERROR : CopyDocuments(source, target, folders);
}

}  // namespace

LNSTATUS LNCopyDatabase(LNStorage& source, LNStorage& target, const LNCreateDatabaseOptions& options) {
  if (LNSTATUS status = target.BeginBatch()) return status;
  const LNSTATUS status = CopyContent(source, target, options);
  if (status != LNNOERROR) {
    // The copy's failure is the one to report; the file being made is removed.
    target.RollbackBatch();
    return status;
  }
  return target.CommitBatch();
}

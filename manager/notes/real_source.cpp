/*
 * Reads a file in Notes' own format into a RealSource and shows its views and folders as a tree.
 * Reading sorts the notes into document summaries and design notes; the design notes then give the
 * views and, for folders, the table from which documents are counted. The tree is made in two
 * steps: names are first flattened into lines with a depth, parents before children, and the lines
 * are then inserted with a stack of parents. The second step relies on that order.
 */
#include "manager/notes/real_source.h"

#include "manager/notes/folder_images.h"
#include "manager/notes/notes_own_format.h"
#include "platform/odsfile/ods_database.h"

#include <QFile>

#include <QStringList>

#include <algorithm>
#include <cstdio>

namespace {

// The two overloads let one comparison take a bare note ID and a summary in either order, as
// std::binary_search calls it both ways.
uint32_t IdOf(uint32_t id) { return id; }
uint32_t IdOf(const LNNoteSummary& summary) { return static_cast<uint32_t>(summary.id); }

}  // namespace

LNDatetime RealDatetime(const vq::ods::OdsTimedate& value) {
  LNDatetime result;
  const std::string iso = vq::ods::TimedateToIso(value);
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, hundredths = 0;
  // All seven numbers must be read, else the result stays as constructed. For example,
  // "2024-03-05T14:07:09.25Z" gives SetDate(3, 5, 2024), month first, and SetTime(14, 7, 9, 25).
  if (iso.empty() || std::sscanf(iso.c_str(), "%d-%d-%dT%d:%d:%d.%dZ", &year, &month, &day, &hour,
                                 &minute, &second, &hundredths) != 7)
    return result;
  result.SetDate(month, day, year);
  result.SetTime(hour, minute, second, hundredths);
  result.SetTimeZone(0);
  return result;
}

bool IsRealSourceFile(const QString& path) {
  return vq::ods::IsOdsFile(QFile::encodeName(path).toStdString());
}

bool ReadRealSource(const QString& path, RealSource* source, QString* error) {
  *source = RealSource();
  vq::ods::OdsDatabase db;
  vq::ods::OdsNotes notes;
  std::string reason;
  const vq::ods::OdsRefusal refusal =
      vq::ods::OpenOdsDatabase(QFile::encodeName(path).toStdString(), &db, &reason);
  // The notes are read only after a successful open. On either failure `source` stays empty, as it
  // was reset above and is filled only below.
  if (refusal != vq::ods::ODS_READ_OK ||
      !vq::ods::ReadOdsNotes(db, vq::ods::OdsNoteSet::kAll, &notes, &reason)) {
    *error = OdsNotesUnreadText(path, refusal, db.file, reason);
    return false;
  }
  source->title = QString::fromStdString(db.file.header.title);
  std::vector<vq::ods::OdsNote> design;
  for (vq::ods::OdsNote& note : notes.notes) {
    if (note.stub) continue;
    if (!note.IsDocument()) {
      // Design notes are kept whole because the views and the folder tables are read from them
      // after the loop.
      design.push_back(std::move(note));
      continue;
    }
    LNNoteSummary summary;
    summary.id = static_cast<NOTEID>(note.noteId);
    summary.created = RealDatetime(vq::ods::OdsDocumentDate(note));
    // The cast comes before the sum, so that two large sizes are not added in 32 bits.
    summary.storedBytes = static_cast<std::int64_t>(note.size) + note.nonSummarySize;
    source->documents.push_back(summary);
  }
  source->views = vq::ods::OdsViewsOf(design);
  // A folder's table lists note IDs; only those of the documents read count.
  for (const vq::ods::OdsView& view : source->views) {
    if (!view.folder) continue;
    const auto note = std::find_if(design.begin(), design.end(), [&](const vq::ods::OdsNote& n) {
      return n.noteId == view.noteId;
    });
    std::vector<uint32_t> ids;
    std::string unread;  // a folder without a readable table shows no count
    if (note == design.end() || !vq::ods::ReadOdsFolderDocuments(db, *note, &ids, &unread))
      continue;
    qint64 count = 0;
    for (const uint32_t id : ids) {
      // The search needs the documents in ascending note ID; they keep the order in which the
      // reader gave the notes. With documents 10, 14 and 18, a table of 14, 16 and 18 counts 2.
      count += std::binary_search(source->documents.begin(), source->documents.end(), id,
                                  [](const auto& a, const auto& b) { return IdOf(a) < IdOf(b); });
    }
    // An empty folder is stored with 0, which keeps it apart from a folder whose table was not
    // read and has no entry.
    source->folderDocuments[view.noteId] = count;
  }
  return true;
}

std::vector<RealTreeLine> RealTreeLines(const RealSource& source) {
  struct Named {
    QStringList levels;
    const vq::ods::OdsView* view;
  };
  std::vector<Named> named;
  for (const vq::ods::OdsView& view : source.views) {
    QStringList levels = QString::fromStdString(view.name).split(u'\\');
    for (QString& level : levels) level = level.trimmed();
    named.push_back({levels, &view});
  }
  // Comparing level by level puts "A" directly before "A\B", with "A B" after both. Sorting the
  // plain names would put "A B" between them, since a space sorts before a backslash, and level A
  // would be shown twice.
  std::stable_sort(named.begin(), named.end(),
                   [](const Named& a, const Named& b) { return a.levels < b.levels; });
  std::vector<RealTreeLine> lines{{0, source.title, QString(), QStringLiteral("database"), {}, 0}};
  QStringList open;  // the levels of the last line
  for (const Named& n : named) {
    qsizetype shared = 0;
    // The last level is never counted as shared, so each view or folder gets its own line, even
    // when two have the same name. After "Sales\North", the name "Sales\South" shares one level
    // and adds only South at depth 2.
    while (shared < open.size() && shared < n.levels.size() - 1 && open[shared] == n.levels[shared])
      ++shared;
    for (qsizetype level = shared; level < n.levels.size(); ++level) {
      const bool last = level == n.levels.size() - 1;
      const QString kind = !last            ? QStringLiteral("level")
                           : n.view->folder ? QStringLiteral("folder")
                                            : QStringLiteral("view");
      lines.push_back({static_cast<int>(level) + 1, n.levels[level],
                       n.levels.mid(0, level + 1).join(u'\\'), kind,
                       last ? QString::fromStdString(n.view->name) : QString(),
                       last ? n.view->noteId : 0});
    }
    open = n.levels;
  }
  return lines;
}

void FillRealFolderTree(const RealSource& source, IFolderTree& tree) {
  std::vector<TreeItem> parents;  // the last item at each depth
  for (const RealTreeLine& line : RealTreeLines(source)) {
    // A line is at most one level deeper than the line before it, so its parent is already in the
    // list.
    const TreeItem parent = line.depth == 0 ? TREEITEM_NULL : parents[line.depth - 1];
    const int image = line.depth == 0 ? IMAGE_DATABASE : IMAGE_FOLDER;
    const TreeItem item = tree.InsertItem(line.text, image, parent, TreeInsert::Last);
    if (line.depth == 0)
      tree.SetItemData(item, ITEMDATA_ROOT);
    else if (line.name.isEmpty())
      tree.SetItemData(item, ITEMDATA_PATHNODE);
    else
      tree.SetItemName(item, line.name);
    if (const auto counted = source.folderDocuments.find(line.noteId);
        !line.name.isEmpty() && counted != source.folderDocuments.end())
      tree.SetItemCount(item, counted->second);
    // Drops this depth and deeper ones before the item is added. After a line at depth 2 the list
    // holds 3 items; a line at depth 1 cuts it to the database node and adds itself, leaving 2.
    parents.resize(static_cast<std::size_t>(line.depth));
    parents.push_back(item);
  }
  if (!parents.empty()) tree.Expand(parents.front());
}

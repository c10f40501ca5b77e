/*
 * Builds a database through one writer that moves from Create through ACL entries, views and
 * documents to Finish. Each step returns false on the first failing status and, if the caller
 * passed an error string, fills it with what was attempted and the status text. Folder handles
 * kept by AddView are what AddDocument later files into, so folders come before documents. Batches
 * open lazily in AddDocument and close there when full, or in Finish. The created and finished
 * flags decide whether the destructor removes the file.
 */
#include "tools/nsfwriter.h"

#include "tools/nsfstatus.h"

#include <QFile>

#include <string_view>

namespace {

// Returns true on failure, so callers can chain steps with || and stop at the first one that
// fails. A null error pointer only drops the text.
bool Failed(LNSTATUS status, const QString& what, QString* error) {
  if (status == LNNOERROR) return false;
  if (error) *error = what + QStringLiteral(": ") + NsfStatusText(status);
  return true;
}

// The index is the number of documents completed so far, so the first one is reported as "document
// 0".
QString DocumentName(const NsfDocumentDescription& doc, std::int64_t index) {
  QString name = QStringLiteral("document %1").arg(index);
  if (!doc.fixtureId.empty()) name += QStringLiteral(" (%1)").arg(QString::fromStdString(doc.fixtureId));
  return name;
}

}  // namespace

std::string NsfFillerText(std::int64_t bytes, std::uint64_t variant) {
  static constexpr std::string_view kPassage =
      "Thank you for the minutes of Tuesday's meeting. As agreed, the draft contract goes to the "
      "legal team by Friday; please send me the figures for the third quarter before then. The "
      "delivery to the warehouse in Velmora is late again, so I have asked the carrier for a new "
      "date. Let us talk about the budget for next year when you are back from the trade fair.\r\n"
      "Kind regards and a good weekend to everyone in the project team.\r\n";
  std::string text;
  if (bytes <= 0) return text;
  text.reserve(static_cast<std::size_t>(bytes));
  // Only the first pass starts inside the passage; later passes start at 0. Variant 10 with 5
  // bytes yields the characters at offsets 10 to 14.
  std::size_t at = static_cast<std::size_t>(variant % kPassage.size());
  while (text.size() < static_cast<std::size_t>(bytes)) {
    const std::size_t take = std::min(kPassage.size() - at, static_cast<std::size_t>(bytes) - text.size());
    text.append(kPassage.substr(at, take));
    at = 0;
  }
  return text;
}

NsfWriter::NsfWriter(const LNNotesSession& session) : session_(session) {}

NsfWriter::~NsfWriter() {
  if (created_ && !finished_) Abandon();
}

void NsfWriter::Abandon() {
  // The batch is ended before closing; its result is ignored because the file is removed next.
  if (inBatch_) db_.CommitBatch();
  inBatch_ = false;
  db_.Close();
  db_ = LNDatabase();
  QFile::remove(path_);
}

bool NsfWriter::Create(const QString& path, const std::string& title, QString* error) {
  if (Failed(session_.CreateDatabase(LNString(path.toStdString()), LNString(title), &db_),
             QStringLiteral("cannot create %1").arg(path), error))
    return false;
  // Set only once creation succeeded, so a refused path is never deleted by the destructor, yet
  // before Open, so a file that cannot be opened is still removed.
  path_ = path;
  created_ = true;
  if (!db_.IsOpen() && Failed(db_.Open(), QStringLiteral("cannot open %1").arg(path), error)) return false;
  return true;
}

bool NsfWriter::AddAclEntry(const LNAclEntry& entry, QString* error) {
  return !Failed(db_.AddAclEntry(entry),
                 QStringLiteral("cannot add ACL entry \"%1\"").arg(QString::fromStdString(entry.name)), error);
}

bool NsfWriter::AddView(const LNViewDesign& design, QString* error) {
  LNViewFolder viewFolder;
  if (Failed(db_.CreateViewFolder(design, &viewFolder),
             QStringLiteral("cannot create %1 \"%2\"")
                 .arg(design.folder ? QStringLiteral("folder") : QStringLiteral("view"),
                      QString::fromStdString(design.name)),
             error))
    return false;
  // Plain views are not recorded, so a document that names one as its folder is rejected.
  if (design.folder) folders_.emplace(design.name, viewFolder);
  return true;
}

bool NsfWriter::AddDocument(const NsfDocumentDescription& description, QString* error) {
  const QString name = DocumentName(description, documents_);
  // Checking all folders before anything is written means an unknown name adds no document, and
  // the later folders_.at cannot throw.
  for (const std::string& folder : description.folders) {
    if (folders_.count(folder) == 0) {
      if (error)
        *error = QStringLiteral("%1: \"%2\" is not a folder of this database").arg(name, QString::fromStdString(folder));
      return false;
    }
  }
  if (!inBatch_) {
    if (Failed(db_.BeginBatch(), QStringLiteral("cannot begin a batch"), error)) return false;
    inBatch_ = true;
  }

  LNDocument doc;
  if (Failed(db_.CreateDocument(&doc), name + QStringLiteral(": cannot create"), error)) return false;
  if (!description.unid.empty() &&
      Failed(doc.SetUniversalID(LNString(description.unid)),
             name + QStringLiteral(": cannot set the universal id"), error))
    return false;

  // A subject that is present but empty is still written, while an absent one gives no item. A
  // negative bodyBytes means no Body; 0 gives an empty one.
  std::vector<LNItem> items;
  items.push_back({"Form", description.form});
  if (description.subject) items.push_back({"Subject", *description.subject});
  if (!description.fixtureId.empty()) items.push_back({"FixtureId", description.fixtureId});
  items.insert(items.end(), description.items.begin(), description.items.end());
  if (description.bodyBytes >= 0)
    items.push_back({"Body", NsfFillerText(description.bodyBytes, description.fillerVariant)});
  for (LNItem& item : items) {
    // Only the value is moved out; the name stays intact for the error text.
    if (Failed(doc.SetItem(LNString(item.name), std::move(item.value)),
               name + QStringLiteral(": cannot set item %1").arg(QString::fromStdString(item.name)), error))
      return false;
  }
  std::uint64_t variant = description.fillerVariant;
  for (const NsfAttachmentDescription& attachment : description.attachments) {
    // Each attachment takes the next variant: with fillerVariant 7 the body starts at offset 7,
    // the attachments at 8, 9 and so on.
    if (Failed(doc.AddAttachment(LNString(attachment.name), NsfFillerText(attachment.bytes, ++variant)),
               name + QStringLiteral(": cannot attach %1").arg(QString::fromStdString(attachment.name)), error))
      return false;
  }

  LNDatetime created;
  if (description.created) {
    created = *description.created;
  } else if (Failed(doc.GetCreated(&created),
                    name + QStringLiteral(": cannot read its creation date"), error)) {
    return false;
  }
  // Zone and daylight flag are applied to a date read from the document too, so they take effect
  // even without a described creation date.
  created.SetTimeZone(description.zone);
  created.SetIsDST(description.dst);
  if (Failed(doc.SetCreated(created), name + QStringLiteral(": cannot set its creation date"), error) ||
      Failed(doc.Save(), name + QStringLiteral(": cannot save"), error))
    return false;

  for (const std::string& folder : description.folders) {
    if (Failed(folders_.at(folder).FolderAddDocument(doc),
               name + QStringLiteral(": cannot file it in %1").arg(QString::fromStdString(folder)), error))
      return false;
  }
  ++documents_;
  // The 10000th document closes the batch and the next call opens a new one. The flag is cleared
  // before the commit, so a failed commit is not tried again by Abandon.
  if (++batchCount_ >= kBatchSize) {
    batchCount_ = 0;
    inBatch_ = false;
    if (Failed(db_.CommitBatch(), QStringLiteral("cannot commit a batch"), error)) return false;
  }
  return true;
}

bool NsfWriter::Finish(QString* error) {
  if (inBatch_) {
    inBatch_ = false;
    if (Failed(db_.CommitBatch(), QStringLiteral("cannot commit a batch"), error)) return false;
  }
  if (Failed(db_.Close(), QStringLiteral("cannot close %1").arg(path_), error)) return false;
  // Reached only after a successful close; until then the destructor still removes the file.
  finished_ = true;
  return true;
}

bool BuildNsfDatabase(const LNNotesSession& session, const NsfDescription& description,
                      const QString& path, QString* error) {
  // Every early return below destroys the writer unfinished, which deletes the partial database.
  NsfWriter writer(session);
  if (!writer.Create(path, description.title, error)) return false;
  for (const LNAclEntry& entry : description.acl) {
    if (!writer.AddAclEntry(entry, error)) return false;
  }
  for (const LNViewDesign& design : description.views) {
    if (!writer.AddView(design, error)) return false;
  }
  for (const NsfDocumentDescription& doc : description.documents) {
    if (!writer.AddDocument(doc, error)) return false;
  }
  return writer.Finish(error);
}

// NsfWriter: writes one new database: title, ACL, views and folders, then
// documents in batches. The file is made new (an existing file is never
// overwritten); a writer that is destroyed before Finish succeeded removes
// the file it made, so a failed build leaves nothing behind.
#pragma once

#include "tools/nsfdescription.h"

#include <QString>

#include <map>
#include <string>

class NsfWriter {
 public:
  // Documents per transaction: large enough that a million documents load
  // in seconds, small enough to keep the journal modest.
  static constexpr int kBatchSize = 10000;

  explicit NsfWriter(const LNNotesSession& session);
  ~NsfWriter();
  NsfWriter(const NsfWriter&) = delete;
  NsfWriter& operator=(const NsfWriter&) = delete;

  bool Create(const QString& path, const std::string& title, QString* error);
  bool AddAclEntry(const LNAclEntry& entry, QString* error);
  bool AddView(const LNViewDesign& design, QString* error);
  // Folders named by the document must have been added before.
  bool AddDocument(const NsfDocumentDescription& doc, QString* error);
  // Commits and closes the file; afterwards the writer leaves it in place.
  bool Finish(QString* error);

  std::int64_t DocumentCount() const { return documents_; }

 private:
  void Abandon();

  const LNNotesSession& session_;
  LNDatabase db_;
  QString path_;
  bool created_ = false;
  bool finished_ = false;
  bool inBatch_ = false;
  int batchCount_ = 0;
  std::int64_t documents_ = 0;
  std::map<std::string, LNViewFolder> folders_;  // filing through the handle skips a lookup by name
};

// `bytes` of readable ASCII text; `variant` shifts where it starts.
std::string NsfFillerText(std::int64_t bytes, std::uint64_t variant);

// Writes `description` into a new database at `path`.
bool BuildNsfDatabase(const LNNotesSession& session, const NsfDescription& description,
                      const QString& path, QString* error);

// MailGenerator: a realistic mail file made from a seed alone: the system
// folders and views of a mail database (design refresh on), nested user
// folders, a couple of user views, and documents spread over years, Notes
// time zones, folders and mail-like sizes. The same options give the same
// design and the same document sequence (UNIDs included) on every run.
#pragma once

#include "tools/nsfdescription.h"
#include "tools/splitmix64.h"

#include <QString>

struct MailGeneratorOptions {
  std::int64_t documents = 0;
  std::uint64_t seed = 1;
  int firstYear = 2015;
  int lastYear = 2024;
  int userFolders = 12;
  std::int64_t attachmentBytes = 100000;  // typical attachment; 0: none
  std::int64_t bodyBytes = 4096;          // typical body; most lie within a quarter to five times it
  std::string title = "Mail of Anna Berg";
};

// The folders and views every mail file (and the sample template) has.
std::vector<LNViewDesign> MailSystemDesign();

class MailGenerator {
 public:
  explicit MailGenerator(const MailGeneratorOptions& options);

  // System design, then user folders (parents before children), then user views.
  const std::vector<LNViewDesign>& Design() const { return design_; }
  const std::vector<std::string>& UserFolders() const { return userFolders_; }
  std::vector<LNAclEntry> Acl() const;
  NsfDocumentDescription NextDocument();

 private:
  void MakeUserFolders();
  LNDatetime RandomCreated(LNINT* zone, bool* dst);
  const std::string& Person();
  std::vector<std::string> People(int low, int high);
  std::string Subject();
  std::int64_t BodySize(bool small);
  std::string UserFolder();

  MailGeneratorOptions options_;
  SplitMix64 random_;
  std::vector<LNViewDesign> design_;
  std::vector<std::string> userFolders_;
};

// Writes a generated mail file of `options.documents` documents to `path`.
bool GenerateMailDatabase(const LNNotesSession& session, const MailGeneratorOptions& options, const QString& path,
                          QString* error);

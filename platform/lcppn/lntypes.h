// The value types of the Notes layer: plain records every other header of the
// layer may use. This header includes only lnglobal.h and lndatetime.h (a
// value type that itself includes only lnglobal.h), so no header of the
// layer needs one above it for a value (storage, codec and connection sit
// below the handles).
//
// Thread: plain values; thread-compatible.
#pragma once

#include "platform/lcppn/lndatetime.h"
#include "platform/lcppn/lnglobal.h"

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

// A stored item value: text, number or text list.
using LNItemValue = std::variant<std::string, double, std::vector<std::string>>;

struct LNItem {
  std::string name;
  LNItemValue value;
};

struct LNAttachment {
  std::string name;
  std::string data;  // raw bytes
};

// Everything that describes a view or folder's design.
struct LNViewDesign {
  std::string name;              // levels joined by "\"
  bool folder = false;
  bool calendar = false;
  LNINT style = 0;
  bool designRefresh = false;    // GetAllowDesignRefreshToModify
  LNINT columns = 1;
  std::vector<std::string> forms;  // views only; empty selects all documents
};

// An ACL entry's level runs from no access (0) up to manager (6).
inline constexpr LNINT LNACCESSLEVEL_NOACCESS = 0;

// What a plan needs of a note without reading its content: when it was made
// and how many bytes its items and attachments take as stored.
struct LNNoteSummary {
  NOTEID id = 0;
  LNDatetime created;
  std::int64_t storedBytes = 0;
};

struct LNAclEntry {
  std::string name;
  LNINT level = LNACCESSLEVEL_NOACCESS;
};

// Which universal ID a copied document gets (see LNDatabase::CopyDocument).
enum class LNCopyUnid { New, Source };

// How a long copy uses a database (see LNDatabase::SetBulkMode).
enum class LNBulkMode { Off, Read, Write };

// When a bulk transaction or snapshot ends on its own.
struct LNBulkLimits {
  int notes = 1000;                              // new notes written, or reads made
  std::chrono::milliseconds interval{1000};
};

// Identifies a file independently of the path that reached it.
struct LNFileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  friend bool operator==(const LNFileIdentity&, const LNFileIdentity&) = default;
};

// A bound on the pages a write may add: the bytes of the rows it inserts
// (their overflow pages) and the b-tree inserts it makes (each may split
// pages up to a new root).
struct LNGrowth {
  std::int64_t rowBytes = 0;
  int inserts = 0;
};

// How CreateDatabaseCopyOrReplica fills a new database from its template.
// A title or an ACL given here takes the place of the template's; both are
// in the file before it is linked into place.
class LNCreateDatabaseOptions {
 public:
  void SetTitle(std::string title) { title_ = std::move(title); }
  void SetACL(std::vector<LNAclEntry> entries) { acl_ = std::move(entries); }
  const std::optional<std::string>& GetTitle() const { return title_; }
  const std::optional<std::vector<LNAclEntry>>& GetACL() const { return acl_; }
  void SetCopyACL(bool on) { copyAcl_ = on; }
  void SetCreateFTIndex(bool on) { ftIndex_ = on; }
  void SetCopyDesignOnly(bool on) { designOnly_ = on; }
  void SetInheritDesign(bool on) { inherit_ = on; }
  bool GetCopyACL() const { return copyAcl_; }
  bool GetCreateFTIndex() const { return ftIndex_; }
  bool GetCopyDesignOnly() const { return designOnly_; }
  bool GetInheritDesign() const { return inherit_; }

 private:
  bool copyAcl_ = false;
  bool ftIndex_ = false;
  bool designOnly_ = false;
  bool inherit_ = false;
  std::optional<std::string> title_;
  std::optional<std::vector<LNAclEntry>> acl_;
};

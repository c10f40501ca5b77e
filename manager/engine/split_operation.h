// SplitOperation: what a split does, as one small value, and the rule each
// operation follows.
//
// Everything that differs between operations is asked of its rule: its
// texts and command-line name, how its files are laid out (one file, one per
// folder, one per range, size parts), which documents it takes, and its
// files' titles. Each rule lives in a file of its own (operation_*.cpp);
// OperationRules lists them. The codes 0 to 4 are those stored options use.
//
// Thread: constant values, safe from any thread.
#pragma once

#include "platform/lcppn/lntypes.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

enum class SplitOperation : std::int32_t {
  BySize = 0,
  ByDate = 1,
  ByYear = 2,
  FoldersSingle = 3,
  FoldersMultiple = 4,
};

// The operations under the names the tables of the window and the tests use.
inline constexpr SplitOperation SPLIT_BY_SIZE = SplitOperation::BySize;
inline constexpr SplitOperation SPLIT_BY_DATE = SplitOperation::ByDate;
inline constexpr SplitOperation SPLIT_BY_YEAR = SplitOperation::ByYear;
inline constexpr SplitOperation SPLIT_FOLDERS_SINGLE = SplitOperation::FoldersSingle;
inline constexpr SplitOperation SPLIT_FOLDERS_MULTIPLE = SplitOperation::FoldersMultiple;

struct ST_SPLIT_OPTIONS;

// One file of a run, as much of it as its name and title are made of.
struct RunFile {
  int part = 1;        // a size part's number, from 1
  QString folderText;  // a file per folder: the folder's text in the tree ...
  QString folderName;  // ... and its Notes name
  QString range;       // a file per range: the range as RangeTexts gives it
};

// How a run lays out its files.
enum class FileLayout {
  OneFile,        // every document in one file
  FilePerFolder,  // a file for each ticked folder
  FilePerRange,   // a file for each range, named and titled after it
  SizeParts,      // parts cut by the plan's estimate within the size limit
};

class SplitOperationRule {
 public:
  virtual ~SplitOperationRule() = default;

  virtual SplitOperation Id() const = 0;
  // The status page's and the report's text ("Split NSF By Size").
  virtual QString Text() const = 0;
  // quendra-split's --by value ("size").
  virtual QString Name() const = 0;
  // Whether the options' size limit cuts the run into parts.
  virtual bool SizeParts() const { return false; }
  // Whether each ticked folder gets a file of its own.
  virtual bool FilePerFolder() const { return false; }
  // Whether its files hold what the ticked folders list and nothing else: a
  // source known only by its documents' summaries cannot be split by it.
  virtual bool NeedsFolders() const { return false; }
  // Whether the options' date or year ranges choose the documents.
  virtual bool Ranged() const { return false; }
  // The first range that takes `document`, -1 for none; 0 for an operation
  // without ranges, which takes every document.
  virtual int RangeOf(const LNNoteSummary& document, const ST_SPLIT_OPTIONS& options) const;
  // The ranges as titles and file names show them.
  virtual QStringList RangeTexts(const ST_SPLIT_OPTIONS& options) const;
  // The title of a file of this operation: `part` counts size parts from 1;
  // `folder` is the Notes name of the folder a file of its own holds.
  virtual QString Title(const QString& sourceTitle, const ST_SPLIT_OPTIONS& options, int part,
                        const QString& folder) const;

  FileLayout Layout(const ST_SPLIT_OPTIONS& options) const;
  // The name a file of the run is made for (a taken name gets a number) and
  // its title: the plan and the writer both ask here.
  QString FileName(const ST_SPLIT_OPTIONS& options, const RunFile& file) const;
  QString FileTitle(const QString& sourceTitle, const ST_SPLIT_OPTIONS& options,
                    const RunFile& file) const;
};

// The rule of `operation`; an unknown code gets the single-file rule.
const SplitOperationRule& OperationRule(SplitOperation operation);
// Every operation, by code.
const std::vector<const SplitOperationRule*>& OperationRules();
// The operation quendra-split's --by names; none for an unknown name.
std::optional<SplitOperation> OperationNamed(const QString& name);
// The operation's text; empty for an unknown code.
QString OperationText(SplitOperation operation);

// `title` with `suffix` after a space; `title` alone for an empty suffix.
QString TitleWithSuffix(const QString& title, const QString& suffix);

// The rules, each in its own file.
const SplitOperationRule& BySizeRule();
const SplitOperationRule& ByDateRule();
const SplitOperationRule& ByYearRule();
const SplitOperationRule& FoldersSingleRule();
const SplitOperationRule& FoldersMultipleRule();

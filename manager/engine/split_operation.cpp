#include "manager/engine/split_operation.h"

#include "manager/engine/split_options.h"
#include "manager/engine/target_names.h"

#include <algorithm>

int SplitOperationRule::RangeOf(const LNNoteSummary& document,
                                const ST_SPLIT_OPTIONS& options) const {
  static_cast<void>(document);
  static_cast<void>(options);
  return 0;
}

QStringList SplitOperationRule::RangeTexts(const ST_SPLIT_OPTIONS& options) const {
  static_cast<void>(options);
  return {};
}

QString SplitOperationRule::Title(const QString& sourceTitle, const ST_SPLIT_OPTIONS& options, int part,
                                  const QString& folder) const {
  static_cast<void>(part);
  static_cast<void>(folder);
  return TitleWithSuffix(sourceTitle, RangeTexts(options).join(QStringLiteral(", ")));
}

FileLayout SplitOperationRule::Layout(const ST_SPLIT_OPTIONS& options) const {
  if (FilePerFolder()) return FileLayout::FilePerFolder;
  // One copy per folder checks a part's real size as it goes: one planned file.
  if (SizeParts()) return options.copyPerFolder ? FileLayout::OneFile : FileLayout::SizeParts;
  if (Ranged() && options.filePerRange && !options.copyPerFolder) return FileLayout::FilePerRange;
  return FileLayout::OneFile;
}

QString SplitOperationRule::FileName(const ST_SPLIT_OPTIONS& options, const RunFile& file) const {
  switch (Layout(options)) {
    case FileLayout::FilePerFolder:
      // One copy per folder kept the folder's last level: two of one name were numbered.
      return options.copyPerFolder ? FolderFileName(options.sourceFileName, file.folderText)
                                   : FolderPathFileName(options.sourceFileName, file.folderName);
    case FileLayout::FilePerRange: return RangeFileName(options.sourceFileName, file.range);
    // Numbered as the titles count; one copy per folder numbered its parts as taken names.
    case FileLayout::SizeParts: return PartFileName(options.sourceFileName, file.part);
    case FileLayout::OneFile: break;
  }
  return options.sourceFileName;
}

QString SplitOperationRule::FileTitle(const QString& sourceTitle, const ST_SPLIT_OPTIONS& options,
                                      const RunFile& file) const {
  if (Layout(options) == FileLayout::FilePerRange) return TitleWithSuffix(sourceTitle, file.range);
  return Title(sourceTitle, options, file.part, file.folderName);
}

const std::vector<const SplitOperationRule*>& OperationRules() {
  static const std::vector<const SplitOperationRule*> rules = {
      &BySizeRule(), &ByDateRule(), &ByYearRule(), &FoldersSingleRule(), &FoldersMultipleRule()};
  return rules;
}

const SplitOperationRule& OperationRule(SplitOperation operation) {
  for (const SplitOperationRule* rule : OperationRules()) {
    if (rule->Id() == operation) return *rule;
  }
  return FoldersSingleRule();
}

std::optional<SplitOperation> OperationNamed(const QString& name) {
  for (const SplitOperationRule* rule : OperationRules()) {
    if (rule->Name() == name) return rule->Id();
  }
  return std::nullopt;
}

QString OperationText(SplitOperation operation) {
  const auto& rules = OperationRules();
  const bool known = std::any_of(rules.begin(), rules.end(), [&](auto* r) { return r->Id() == operation; });
  return known ? OperationRule(operation).Text() : QString();
}

QString TitleWithSuffix(const QString& title, const QString& suffix) {
  return suffix.isEmpty() ? title : title + u' ' + suffix;
}

// Each selected folder into a file of its own.
#include "manager/engine/split_operation.h"

namespace {

class FoldersMultiple final : public SplitOperationRule {
 public:
  SplitOperation Id() const override { return SplitOperation::FoldersMultiple; }
  QString Text() const override {
    return QStringLiteral(QT_TRANSLATE_NOOP("Window", "Split NSF Seleted Folder in Multiple NSF"));
  }
  QString Name() const override { return QStringLiteral("multiple"); }
  bool FilePerFolder() const override { return true; }
  bool NeedsFolders() const override { return true; }
  QString Title(const QString& sourceTitle, const ST_SPLIT_OPTIONS& options, int part,
                const QString& folder) const override {
    static_cast<void>(options);
    static_cast<void>(part);
    // A name in parentheses already, such as "($Inbox)", is not wrapped again.
    if (folder.startsWith(u'(') && folder.endsWith(u')')) return TitleWithSuffix(sourceTitle, folder);
    return TitleWithSuffix(sourceTitle, folder.isEmpty() ? QString() : u'(' + folder + u')');
  }
};

}  // namespace

const SplitOperationRule& FoldersMultipleRule() {
  static const FoldersMultiple rule;
  return rule;
}

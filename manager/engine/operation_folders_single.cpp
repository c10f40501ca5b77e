// The selected folders into one file.
#include "manager/engine/split_operation.h"

#include "manager/engine/split_options.h"
#include "manager/notes/messages.h"

namespace {

class FoldersSingle final : public SplitOperationRule {
 public:
  SplitOperation Id() const override { return SplitOperation::FoldersSingle; }
  QString Text() const override {
    return QStringLiteral(QT_TRANSLATE_NOOP("Window", "Split NSF Seleted Folder in Single NSF"));
  }
  QString Name() const override { return QStringLiteral("single"); }
  bool NeedsFolders() const override { return true; }
  QString Title(const QString& sourceTitle, const ST_SPLIT_OPTIONS& options, int part,
                const QString& folder) const override {
    static_cast<void>(part);
    static_cast<void>(folder);
    // Told apart from its source in a client's list; one copy per folder kept the source's title.
    if (options.copyPerFolder) return sourceTitle;
    return TitleWithSuffix(sourceTitle, QString(kTitleSelectedFolders));
  }
};

}  // namespace

const SplitOperationRule& FoldersSingleRule() {
  static const FoldersSingle rule;
  return rule;
}

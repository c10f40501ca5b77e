// The selected folders into one file.
#include "manager/engine/split_operation.h"

namespace {

class FoldersSingle final : public SplitOperationRule {
 public:
  SplitOperation Id() const override { return SplitOperation::FoldersSingle; }
  QString Text() const override {
    return QStringLiteral(QT_TRANSLATE_NOOP("Window", "Split NSF Seleted Folder in Single NSF"));
  }
  QString Name() const override { return QStringLiteral("single"); }
  bool NeedsFolders() const override { return true; }
};

}  // namespace

const SplitOperationRule& FoldersSingleRule() {
  static const FoldersSingle rule;
  return rule;
}

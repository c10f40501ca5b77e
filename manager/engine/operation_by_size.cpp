// Split by size: parts of the source within a size limit.
#include "manager/engine/split_operation.h"

namespace {

class BySize final : public SplitOperationRule {
 public:
  SplitOperation Id() const override { return SplitOperation::BySize; }
  QString Text() const override {
    return QStringLiteral(QT_TRANSLATE_NOOP("Window", "Split NSF By Size"));
  }
  QString Name() const override { return QStringLiteral("size"); }
  bool SizeParts() const override { return true; }
  QString Title(const QString& sourceTitle, const ST_SPLIT_OPTIONS& options, int part,
                const QString& folder) const override {
    // The title depends on the part number alone; the casts only mark the other parameters as
    // used.
    static_cast<void>(options);
    static_cast<void>(folder);
    // Part 2 hands over the suffix "(part 2)".
    return TitleWithSuffix(sourceTitle, QStringLiteral("(part %1)").arg(part));
  }
};

}  // namespace

const SplitOperationRule& BySizeRule() {
  // Built on the first call and kept until the program ends, so callers may hold the reference.
  static const BySize rule;
  return rule;
}

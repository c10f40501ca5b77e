// Split by year: the documents created within the year ranges.
#include "manager/engine/date_filter.h"
#include "manager/engine/range_text.h"
#include "manager/engine/split_operation.h"
#include "manager/engine/split_options.h"

namespace {

class ByYear final : public SplitOperationRule {
 public:
  SplitOperation Id() const override { return SplitOperation::ByYear; }
  QString Text() const override {
    return QStringLiteral(QT_TRANSLATE_NOOP("Window", "Split NSF By Year"));
  }
  QString Name() const override { return QStringLiteral("year"); }
  bool Ranged() const override { return true; }
  int RangeOf(const LNNoteSummary& document, const ST_SPLIT_OPTIONS& options) const override {
    // Without a usable date the value stays at 30 December 1899, so the document counts as one of
    // 1899.
    COleDateTime created(0.0);
    ConvertCreatedDate(document.created, created);
    // The year is read in local time: 31 December 2020, 23:30 universal time, is 2021 on a machine
    // one hour ahead.
    return YearRangeIndex(created, options.yearRanges);
  }
  QStringList RangeTexts(const ST_SPLIT_OPTIONS& options) const override {
    QStringList texts;
    // One text per range, in the order that RangeOf's index counts.
    for (const ST_SPLIT_YEAR_RANGE& range : options.yearRanges) texts.append(RangeText(range));
    return texts;
  }
};

}  // namespace

const SplitOperationRule& ByYearRule() {
  static const ByYear rule;
  return rule;
}

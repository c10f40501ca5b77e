// Split by date: the documents created within the date ranges.
#include "manager/engine/date_filter.h"
#include "manager/engine/range_text.h"
#include "manager/engine/split_operation.h"
#include "manager/engine/split_options.h"

namespace {

class ByDate final : public SplitOperationRule {
 public:
  SplitOperation Id() const override { return SplitOperation::ByDate; }
  QString Text() const override {
    return QStringLiteral(QT_TRANSLATE_NOOP("Window", "Split NSF By Date"));
  }
  QString Name() const override { return QStringLiteral("date"); }
  bool Ranged() const override { return true; }
  int RangeOf(const LNNoteSummary& document, const ST_SPLIT_OPTIONS& options) const override {
    // Starts as a valid 30 December 1899. The conversion leaves it so for a document without a
    // usable date, which then matches only a range holding that day.
    COleDateTime created(0.0);
    ConvertCreatedDate(document.created, created);
    // The first match wins: with 1-31 January before 15 January-15 February, 20 January gives 0.
    return DateRangeIndex(created, options.dateRanges);
  }
  QStringList RangeTexts(const ST_SPLIT_OPTIONS& options) const override {
    QStringList texts;
    // Texts keep the order of the ranges, so an index from RangeOf also finds its text here.
    for (const ST_SPLIT_DATE_RANGE& range : options.dateRanges) texts.append(RangeText(range));
    return texts;
  }
};

}  // namespace

const SplitOperationRule& ByDateRule() {
  static const ByDate rule;
  return rule;
}

// CDlgDateRange: "Date Range", the list of date ranges of a split by date.
//
// It edits a copy of the list it is given, one grid row per range; Result() is the edited
// list in the grid's order. A range is kept with the time of day its pickers had; two ranges
// are the same when their calendar days are.
#pragma once

#include "manager/engine/split_options.h"
#include "manager/wizard/rangedialog.h"

class QDateEdit;

class CDlgDateRange : public CRangeDialog {
  Q_OBJECT

 public:
  CDlgDateRange(vq::kit::IDialogs& dialogs, const SplitDateRangeList& ranges,
                QWidget* parent = nullptr);

  SplitDateRangeList Result() const { return InOrderShown(m_ranges); }
  QDateEdit* FromPicker() const { return m_pFrom; }
  QDateEdit* ToPicker() const { return m_pTo; }

  // The controls show `first` to `last` (the source's first and last days), so that OK on an
  // empty list takes the whole mail, not today.
  void ProposeRange(const COleDateTime& first, const COleDateTime& last);

  // A day as the grid and the summary show it: "%m/%d/%Y" (in German "%d.%m.%Y").
  static QString FormatDay(const COleDateTime& value);

 protected:
  bool CheckVisibleRange(QString& refusal) override;
  void AddVisibleRange() override;
  void RemoveRangeAt(int index) override;

 private:
  void UpdateData();
  void AddRange(const ST_SPLIT_DATE_RANGE& range);

  QDateEdit* m_pFrom = nullptr;
  QDateEdit* m_pTo = nullptr;
  COleDateTime m_from;  // the pickers' days at the time of day the dialog was made
  COleDateTime m_to;
  SplitDateRangeList m_ranges;  // the model: range i is the grid's row i in append order
};

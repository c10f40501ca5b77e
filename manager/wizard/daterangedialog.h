// CDlgDateRange: "Date Range", the list of date ranges of a split by date.
//
// The page hands in its list (never changed here); after OK the result list holds one range
// per grid row, in the grid's order. A range is kept with the time of day its pickers had;
// two ranges are the same when their calendar days are.
#pragma once

#include "manager/engine/split_options.h"
#include "manager/wizard/rangedialog.h"

class QDateEdit;

class CDlgDateRange : public CRangeDialog {
  Q_OBJECT

 public:

  CDlgDateRange(vq::kit::IDialogs& dialogs, const SplitDateRangeList* input, QWidget* parent = nullptr);
  ~CDlgDateRange() override;

  const SplitDateRangeList& Result() const { return m_result; }
  QDateEdit* FromPicker() const { return m_pFrom; }
  QDateEdit* ToPicker() const { return m_pTo; }

  // A day as the grid and the summary show it: "%m/%d/%Y".
  static QString FormatDay(const COleDateTime& value);

 protected:
  bool CheckVisibleRange(QString& refusal) override;
  void AddVisibleRange() override;
  void BuildResult() override;

 private:
  void UpdateData();
  void AddDateRow(const COleDateTime& from, const COleDateTime& to);

  QDateEdit* m_pFrom = nullptr;
  QDateEdit* m_pTo = nullptr;
  COleDateTime m_from;  // the pickers' days at the time of day the dialog was made
  COleDateTime m_to;
  SplitDateRangeList m_result;  // owned elements
};

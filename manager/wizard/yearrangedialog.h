// CDlgYearRange: "Year Range", the list of year ranges of a split by year.
//
// Both lists offer the years from the current one down to 1980. It edits a copy of the list
// it is given, one grid row per range; Result() is the edited list in the grid's order.
#pragma once

#include "manager/engine/split_options.h"
#include "manager/wizard/rangedialog.h"

class QComboBox;

class CDlgYearRange : public CRangeDialog {
  Q_OBJECT

 public:
  static constexpr int kFirstYear = 1980;

  // `currentYear`: the first year offered (the current local year unless a test says).
  CDlgYearRange(vq::kit::IDialogs& dialogs, const SplitYearRangeList& ranges,
                QWidget* parent = nullptr, int currentYear = 0);

  SplitYearRangeList Result() const { return InOrderShown(m_ranges); }
  QComboBox* FromList() const { return m_pFrom; }
  QComboBox* ToList() const { return m_pTo; }
  // The lists show `first` to `last` (the source's first and last years), where offered.
  void ProposeRange(int first, int last);

 protected:
  bool CheckVisibleRange(QString& refusal) override;
  void AddVisibleRange() override;
  void RemoveRangeAt(int index) override;

 private:
  void UpdateData();
  void AddRange(const ST_SPLIT_YEAR_RANGE& range);

  QComboBox* m_pFrom = nullptr;
  QComboBox* m_pTo = nullptr;
  std::int32_t m_from = 0;
  std::int32_t m_to = 0;
  SplitYearRangeList m_ranges;  // the model: range i is the grid's row i in append order
};

// CDlgYearRange: "Year Range", the list of year ranges of a split by year.
//
// Both lists offer the years from the current one down to 1980. The page hands in its list
// (never changed here); after OK the result list holds one range per grid row, in the
// grid's order.
#pragma once

#include "manager/engine/split_options.h"
#include "manager/wizard/rangedialog.h"

class QComboBox;

class CDlgYearRange : public CRangeDialog {
  Q_OBJECT

 public:
  static constexpr int kFirstYear = 1980;

  // `currentYear`: the first year offered (the current local year unless a test says).
  CDlgYearRange(vq::kit::IDialogs& dialogs, const SplitYearRangeList* input, QWidget* parent = nullptr,
                int currentYear = 0);
  ~CDlgYearRange() override;

  const SplitYearRangeList& Result() const { return m_result; }
  QComboBox* FromList() const { return m_pFrom; }
  QComboBox* ToList() const { return m_pTo; }

 protected:
  bool CheckVisibleRange(QString& refusal) override;
  void AddVisibleRange() override;
  void BuildResult() override;

 private:
  void UpdateData();
  void AddYearRow(std::int32_t from, std::int32_t to);

  QComboBox* m_pFrom = nullptr;
  QComboBox* m_pTo = nullptr;
  std::int32_t m_from = 0;
  std::int32_t m_to = 0;
  SplitYearRangeList m_result;  // owned elements
};

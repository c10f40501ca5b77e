/*
 * Edits the list of year ranges behind the dialog: two drop-down lists give the years, and each
 * accepted pair is added to the model and to the grid together. Adding is a two-step affair: the
 * check reads both lists into m_from and m_to, and the add then uses those numbers, so the check
 * has to come first.
 */
#include "manager/wizard/yearrangedialog.h"

#include "manager/notes/messages.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDate>

namespace {

// The leading decimal digits of `text`; none give 0.
std::int32_t LeadingNumber(const QString& text) {
  std::int64_t value = 0;
  for (const QChar c : text) {
    if (!c.isDigit() || value > 1'000'000'000) break;
    value = value * 10 + c.digitValue();
  }
  return static_cast<std::int32_t>(value);
}

}  // namespace

CDlgYearRange::CDlgYearRange(vq::kit::IDialogs& dialogs, const SplitYearRangeList& ranges,
                             QWidget* parent, int currentYear)
    : CRangeDialog(dialogs, QCoreApplication::translate("Window", "Year Range"),
                   {QCoreApplication::translate("Window", "From"),
                    QCoreApplication::translate("Window", "To")},
                   parent) {
  setObjectName(QStringLiteral("yearRangeDialog"));
  // 0 stands for the year of the local clock.
  if (currentYear == 0) currentYear = QDate::currentDate().year();
  const auto makeList = [&](const QString& label, int column) {
    auto* list = new QComboBox(this);
    for (int year = currentYear; year >= kFirstYear; --year) list->addItem(QString::number(year));
    // A currentYear before 1980 leaves the list empty, with nothing to select.
    if (list->count() > 0) list->setCurrentIndex(0);
    PlaceControl(label, list, column);
    return list;
  };
  m_pFrom = makeList(QCoreApplication::translate("Window", "From"), 0);
  m_pTo = makeList(QCoreApplication::translate("Window", "To"), 1);
  for (const ST_SPLIT_YEAR_RANGE& range : ranges) AddRange(range);
}

void CDlgYearRange::ProposeRange(int first, int last) {
  // A year that is not offered gives -1 and leaves its list as it was: for 1975 to 1999 only To
  // moves.
  const int from = m_pFrom->findText(QString::number(first));
  const int to = m_pTo->findText(QString::number(last));
  if (from >= 0) m_pFrom->setCurrentIndex(from);
  if (to >= 0) m_pTo->setCurrentIndex(to);
}

void CDlgYearRange::UpdateData() {
  m_from = LeadingNumber(m_pFrom->currentText());
  m_to = LeadingNumber(m_pTo->currentText());
}

bool CDlgYearRange::CheckVisibleRange(QString& refusal) {
  UpdateData();
  // Equal years pass, as a range of one year.
  if (m_from > m_to) {
    refusal = kMsgYearRangeOrder;
    return false;
  }
  for (const ST_SPLIT_YEAR_RANGE& range : m_ranges) {
    // Only an identical pair is refused; 1990-2000 beside 1995-2005 is accepted.
    if (range.from == m_from && range.to == m_to) {
      refusal = kMsgYearRangeDuplicate;
      return false;
    }
  }
  return true;
}

void CDlgYearRange::AddVisibleRange() { AddRange({m_from, m_to}); }

void CDlgYearRange::AddRange(const ST_SPLIT_YEAR_RANGE& range) {
  m_ranges.append(range);
  AppendRow({range.from, range.to});
}

void CDlgYearRange::RemoveRangeAt(int index) { m_ranges.removeAt(index); }

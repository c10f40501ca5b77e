#include "manager/engine/status_rows.h"

#include "manager/engine/split_options.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace {

const QRegularExpression& PlaceholderPattern() {
  static const QRegularExpression placeholder(QStringLiteral("<<[A-Z_]+>>|%[1-9]"));
  return placeholder;
}

// `text` made from the English `pattern` by filling its placeholders: the same made from the
// pattern's translation, each filled-in part shown by ShownStatus. False when it is not.
bool RefillTranslated(QLatin1String pattern, const QString& text, QString& shown) {
  const QString english(pattern);
  // Most texts part at the words before the first placeholder.
  const qsizetype first = english.indexOf(PlaceholderPattern());
  if (first < 0 || !text.startsWith(QStringView(english).left(first))) return false;
  QString expression = QStringLiteral("^");
  QStringList names;
  qsizetype at = 0;
  for (const QRegularExpressionMatch& m : PlaceholderPattern().globalMatch(english)) {
    expression += QRegularExpression::escape(english.mid(at, m.capturedStart() - at)) +
                  QStringLiteral("(.*)");
    names.append(m.captured());
    at = m.capturedEnd();
  }
  expression += QRegularExpression::escape(english.mid(at)) + u'$';
  const QRegularExpressionMatch filled =
      QRegularExpression(expression, QRegularExpression::DotMatchesEverythingOption).match(text);
  if (!filled.hasMatch()) return false;
  const QString translated = QCoreApplication::translate("Messages", pattern.data());
  shown.clear();
  at = 0;
  for (const QRegularExpressionMatch& m : PlaceholderPattern().globalMatch(translated)) {
    shown += translated.mid(at, m.capturedStart() - at);
    const qsizetype index = names.indexOf(m.captured());
    shown += index < 0 ? m.captured() : ShownStatus(filled.captured(static_cast<int>(index) + 1));
    at = m.capturedEnd();
  }
  shown += translated.mid(at);
  return true;
}

}  // namespace

QStringList StatusColumnTitles() {
  QStringList titles;
  for (const char* title : kStatusColumnTitles) titles.append(QString::fromLatin1(title));
  return titles;
}

QStringList ShownStatusColumnTitles() {
  QStringList titles;
  for (const char* title : kStatusColumnTitles)
    titles.append(QCoreApplication::translate("Messages", title));
  return titles;
}

QString ShownStatus(const QString& status) {
  const QString whole = QCoreApplication::translate("Messages", status.toUtf8().constData());
  if (whole != status) return whole;
  // Longest first: "Not copied: <<ERR>>" would take any reason a longer one names.
  static constexpr QLatin1String kFilled[] = {kStatusTargetNotCreated, kMsgCannotCreateTarget,
                                              kStatusFolderNotRead, kMsgFolderFillFailed};
  QString shown;
  for (const QLatin1String pattern : kFilled) {
    if (RefillTranslated(pattern, status, shown)) return shown;
  }
  return status;
}

void PrepareStatusRowStyler(CStatusRowStyler& styler) {
  styler.Reset();
  for (int column = STATUS_COL_NSF_NAME; column <= STATUS_COL_FAILED; ++column)
    styler.AddDataColumn(column);
  styler.SetStatusColumn(STATUS_COL_STATUS);
}

StatusRow CreateStatusRow(IStatusGrid& grid, const StatusRowValues& values, CStatusRowStyler& styler) {
  const StatusRow row = grid.CreateRow(STATUS_COLUMN_COUNT);
  if (row == STATUSROW_NULL) return STATUSROW_NULL;
  grid.SetCellValue(row, STATUS_COL_NSF_NAME, values.nsfName);
  grid.SetCellValue(row, STATUS_COL_FOLDER_NAME, values.folderName);
  grid.SetCellValue(row, STATUS_COL_ITEM_COUNT, QVariant(values.itemCount));
  grid.SetCellValue(row, STATUS_COL_PROCESSED, QVariant(values.processed));
  grid.SetCellValue(row, STATUS_COL_FILTERED, QVariant(values.filtered));
  grid.SetCellValue(row, STATUS_COL_FAILED, QVariant(values.failed));
  grid.SetCellValue(row, STATUS_COL_STATUS, QString::fromLatin1(kStatusRunning));
  grid.AppendRow(row);
  grid.AdjustLayout();
  grid.EnsureRowVisible(row);
  styler.PaintRunning(grid, row);
  return row;
}

void FinishStatusRow(IStatusGrid& grid, StatusRow row, std::int32_t runState,
                     const CStatusRowStyler& styler) {
  if (row == STATUSROW_NULL) return;
  if (runState == RUN_STATE_STOP) {
    grid.SetCellValue(row, STATUS_COL_STATUS, QString(kMsgStopped));
    styler.PaintStopped(grid, row);
  } else {
    grid.SetCellValue(row, STATUS_COL_STATUS, QString::fromLatin1(kStatusCompleted));
    styler.PaintCompleted(grid, row);
  }
  styler.RestoreDataCells(grid, row);
}

void EndRowWithReason(IStatusGrid& grid, StatusRow row, const QString& reason,
                      const CStatusRowStyler& styler) {
  if (row == STATUSROW_NULL) return;
  grid.SetCellValue(row, STATUS_COL_STATUS, reason);
  styler.PaintStopped(grid, row);
  styler.RestoreDataCells(grid, row);
}

// What the preview dialog showed, read from the dialog the seam ran: its table's cells (file,
// title, documents, MB), tooltips and folders, the documents in no file, the warnings and the
// totals.
//
//   PlanPreviewSeen seen;
//   shell.Dialogs().QueueModal(seen.Reader());
//   QTest::mouseClick(page.PreviewButton(), Qt::LeftButton);
//   ShellFixture::Settle();
//   QCOMPARE(seen.rows.size(), 3);
#pragma once

#include "manager/wizard/plan_table_model.h"
#include "manager/wizard/planpreviewdialog.h"
#include "platform/kit/scripteddialogs.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QRect>
#include <QStringList>
#include <QTableView>

struct PlanPreviewSeen {
  bool shown = false;
  QList<QStringList> rows;  // file, title, documents, MB
  QStringList toolTips;     // per row
  QStringList folders;      // per row: the folders box with the row current
  QString notInAnyFile;
  QStringList warnings;
  QString totals;
  QRect frame;  // the dialog's frame geometry as it was shown

  vq::kit::CScriptedDialogs::ModalScript Reader() {
    return [this](QDialog& dialog) {
      auto* preview = qobject_cast<PlanPreviewDialog*>(&dialog);
      if (preview == nullptr) return int(QDialog::Rejected);
      shown = true;
      frame = preview->frameGeometry();
      const PlanTableModel& model = *preview->Model();
      for (int row = 0; row < model.rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < model.columnCount(); ++column)
          cells << model.index(row, column).data().toString();
        rows << cells;
        toolTips << model.index(row, 0).data(Qt::ToolTipRole).toString();
        preview->Table()->setCurrentIndex(model.index(row, 1));
        folders << preview->FoldersBox()->toPlainText();
      }
      notInAnyFile = preview->NotInAnyFileLabel()->text();
      warnings = preview->WarningsBox()->toPlainText().split(u'\n');
      if (warnings == QStringList{QStringLiteral("No warnings.")}) warnings.clear();
      totals = preview->TotalsLabel()->text();
      preview->accept();
      return int(QDialog::Accepted);
    };
  }

  // The row whose file is `name`, or an empty list.
  QStringList Row(const QString& name) const {
    for (const QStringList& row : rows) {
      if (row.value(0) == name) return row;
    }
    return {};
  }
};

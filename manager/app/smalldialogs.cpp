#include "manager/app/smalldialogs.h"

#include <QCoreApplication>

CDlgTemp::CDlgTemp(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("CDlgTemp"));
  setWindowTitle(QCoreApplication::translate("Window", "Dialog"));
}

int CDlgTemp::exec() {
  setResult(Rejected);
  return Rejected;
}

void CDlgTemp::setVisible(bool visible) {
  if (visible) {
    // Ends during its start instead of appearing.
    setResult(Rejected);
    return;
  }
  QDialog::setVisible(false);
}

#include "manager/wizard/dlgcustum.h"

#include <QKeyEvent>

CDlgCustum::CDlgCustum(IWizardHost& host, QWidget* parent) : QWidget(parent), m_host(host) {
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, Qt::white);
  setPalette(palette);
  // A style sheet reaches every field made later, and wins over every look's palette. Under
  // it the page's texts take the look's colours, not the page's: they are set here too, dark
  // on the white page, greyed when disabled.
  setStyleSheet(QStringLiteral(
      "QLineEdit, QTextEdit, QPlainTextEdit, QAbstractSpinBox { background: white; color: black; }"
      "QLineEdit:disabled, QTextEdit:disabled, QPlainTextEdit:disabled,"
      " QAbstractSpinBox:disabled { background: #f0f0f0; color: #6d6d6d; }"
      "QLabel, QCheckBox, QRadioButton, QGroupBox { color: black; }"
      "QLabel:disabled, QCheckBox:disabled, QRadioButton:disabled, QGroupBox:disabled"
      " { color: #6d6d6d; }"));
  hide();
}

void CDlgCustum::OnPageEntered(bool) {}
int CDlgCustum::OnLeavePage() { return 0; }
int CDlgCustum::OnCommitPage() { return 0; }

void CDlgCustum::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      event->ignore();  // the sheet presses the focused button or the default one
      return;
    case Qt::Key_Escape:
      event->accept();  // a page never closes by itself
      return;
    default:
      QWidget::keyPressEvent(event);
  }
}

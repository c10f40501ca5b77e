#include "manager/app/toolbarcustomize.h"

#include "manager/app/mainframe.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

CDlgToolbarCustomize::CDlgToolbarCustomize(CMainFrame& frame, QWidget* parent)
    : QDialog(parent), m_frame(frame) {
  setObjectName(QStringLiteral("CDlgToolbarCustomize"));
  setWindowTitle(QCoreApplication::translate("Window", "Customize"));
  auto* layout = new QVBoxLayout(this);
  auto* group = new QGroupBox(QCoreApplication::translate("Window", "Standard"), this);
  group->setAccessibleName(QCoreApplication::translate("Window", "Standard"));
  auto* groupLayout = new QVBoxLayout(group);
  for (const int command : CMainFrame::ToolBarCommands()) {
    QAction* action = frame.Action(command);
    auto* box = new QCheckBox(action->toolTip(), group);
    box->setIcon(action->icon());
    box->setAccessibleName(action->toolTip());
    box->setChecked(!frame.HiddenToolBarButtons().contains(command));
    connect(box, &QCheckBox::toggled, this, &CDlgToolbarCustomize::Apply);
    groupLayout->addWidget(box);
    m_boxes.insert(command, box);
  }
  layout->addWidget(group);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  QPushButton* reset = buttons->addButton(QCoreApplication::translate("Window", "Reset"),
                                          QDialogButtonBox::ResetRole);
  reset->setObjectName(QStringLiteral("reset"));
  reset->setAccessibleName(QCoreApplication::translate("Window", "Reset"));
  buttons->button(QDialogButtonBox::Close)
      ->setAccessibleName(QCoreApplication::translate("Window", "Close"));
  connect(reset, &QPushButton::clicked, this, &CDlgToolbarCustomize::Reset);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
}

void CDlgToolbarCustomize::Apply() {
  QSet<int> hidden;
  for (auto it = m_boxes.cbegin(); it != m_boxes.cend(); ++it) {
    if (!it.value()->isChecked()) hidden.insert(it.key());
  }
  m_frame.SetToolBarButtons(hidden);
}

void CDlgToolbarCustomize::Reset() {
  for (QCheckBox* box : std::as_const(m_boxes)) {
    // Without the blocker each box that changes would run Apply; this way the frame gets one
    // update after the loop.
    const QSignalBlocker block(box);
    box->setChecked(true);
  }
  Apply();
}

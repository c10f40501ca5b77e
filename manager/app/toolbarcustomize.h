// The tool bar's customisation dialog: one check box per button (ticked: on the bar) and a
// button that puts every button back. Changes apply at once.
#pragma once

#include <QDialog>
#include <QHash>

class CMainFrame;
class QCheckBox;

class CDlgToolbarCustomize : public QDialog {
  Q_OBJECT

 public:
  CDlgToolbarCustomize(CMainFrame& frame, QWidget* parent = nullptr);

  QCheckBox* Box(int command) const { return m_boxes.value(command); }
  void Reset();

 private:
  void Apply();

  CMainFrame& m_frame;
  QHash<int, QCheckBox*> m_boxes;
};

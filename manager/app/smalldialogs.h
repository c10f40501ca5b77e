// CDlgTemp: the dialog run once after start-up. It never shows: running it returns at once
// with the Cancel result.
#pragma once

#include <QDialog>

class CDlgTemp : public QDialog {
  Q_OBJECT

 public:
  explicit CDlgTemp(QWidget* parent = nullptr);

  int exec() override;
  void setVisible(bool visible) override;
};

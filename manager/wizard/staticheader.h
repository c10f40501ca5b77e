// CStaticHeader: the heading label of a wizard page, 20 pixels bold sans-serif once
// SetHeaderFont has run.
#pragma once

#include <QLabel>

class CStaticHeader : public QLabel {
  Q_OBJECT

 public:
  explicit CStaticHeader(QWidget* parent = nullptr);

  void SetHeaderFont();
  void SetText(const QString& text);
};

// CDlgImage: a picture strip. Paints one SVG of the artwork at its own size from the top-left
// corner; a wider picture than the strip is cut at the right, a narrower one carries its last
// column on to the strip's right edge.
#pragma once

#include <QString>
#include <QWidget>

class QSvgRenderer;

class CDlgImage : public QWidget {
  Q_OBJECT

 public:
  explicit CDlgImage(QWidget* parent = nullptr);

  // The picture's resource path (for example ":/art/strip_source.svg"); set before showing.
  void SetImage(const QString& resourcePath);
  const QString& Image() const { return m_strImage; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString m_strImage;
  QSvgRenderer* m_pRenderer = nullptr;
};

#include "manager/wizard/dlgimage.h"

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

CDlgImage::CDlgImage(QWidget* parent) : QWidget(parent), m_pRenderer(new QSvgRenderer(this)) {}

void CDlgImage::SetImage(const QString& resourcePath) {
  m_strImage = resourcePath;
  m_pRenderer->load(resourcePath);
  update();
}

QSize CDlgImage::sizeHint() const {
  // 645 x 35 is the size until a valid picture is loaded.
  return m_pRenderer->isValid() ? m_pRenderer->defaultSize() : QSize(645, 35);
}

void CDlgImage::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (!m_pRenderer->isValid()) return;
  const QSize own = m_pRenderer->defaultSize();
  if (width() <= own.width()) {
    m_pRenderer->render(&painter, QRectF(QPointF(0, 0), own));
    return;
  }
  // Wider than the picture: its last column carries on to the right edge, so the strip spans
  // the window however wide it is (the picture itself is not stretched).
  const qreal ratio = devicePixelRatioF();
  QImage picture(own * ratio, QImage::Format_ARGB32_Premultiplied);
  picture.setDevicePixelRatio(ratio);
  picture.fill(Qt::transparent);
  {
    QPainter onPicture(&picture);
    m_pRenderer->render(&onPicture, QRectF(QPointF(0, 0), own));
  }
  painter.drawImage(QPointF(0, 0), picture);
  const QImage lastColumn = picture.copy(picture.width() - 1, 0, 1, picture.height());
  painter.drawImage(QRectF(own.width(), 0, width() - own.width(), own.height()), lastColumn);
}

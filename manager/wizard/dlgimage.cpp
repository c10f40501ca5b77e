/*
 * Holds one SVG renderer that SetImage reloads and that sizeHint and paintEvent both read, so the
 * size and the picture change together.
 */
#include "manager/wizard/dlgimage.h"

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
  if (m_pRenderer->isValid()) m_pRenderer->render(&painter, QRectF(QPointF(0, 0), m_pRenderer->defaultSize()));
}

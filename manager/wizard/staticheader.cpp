/*
 * Sets a heading's font by pixel size, whatever the screen's DPI, and repeats its text as the
 * accessible name.
 */
#include "manager/wizard/staticheader.h"

CStaticHeader::CStaticHeader(QWidget* parent) : QLabel(parent) {}

void CStaticHeader::SetHeaderFont() {
  QFont font(QStringLiteral("Arial"));
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(20);
  font.setBold(true);
  setFont(font);
}

void CStaticHeader::SetText(const QString& text) {
  setText(text);
  setAccessibleName(text);
}

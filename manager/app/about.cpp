#include "manager/app/about.h"

#include "manager/app/appsettings.h"
#include "manager/notes/messages.h"
#include "manager/res/artwork.h"
#include "platform/kit/linkbutton.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSvgRenderer>

namespace {

// Dialog units of the layout, in pixels at the usual 8-point dialog font (x 1.5, y 1.625).
QRect Du(int x, int y, int w, int h) {
  // Multiplies before dividing, since 3 / 2 alone would be 1. Fractions are cut off: Du(123, 39,
  // 231, 11) gives 184, 63, 346, 17.
  return QRect(x * 3 / 2, y * 13 / 8, w * 3 / 2, h * 13 / 8);
}

QLabel* BoldText(const QString& text, const QRect& rect, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  QFont font = label->font();
  font.setWeight(QFont::Bold);
  label->setFont(font);
  label->setGeometry(rect);
  label->setAccessibleName(text);
  return label;
}

}  // namespace

CDlgAbout::CDlgAbout(vq::kit::IDialogs& dialogs, const CProductInfo& info, QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("CDlgAbout"));
  setWindowTitle(QCoreApplication::translate("Window", "About ") +
                 QCoreApplication::applicationName());
  setFixedSize(543, 310);

  m_pProduct = BoldText(QCoreApplication::translate("Window", "Velmora Quendra Full Version"),
                        Du(123, 39, 231, 11), this);
  m_pVersion = BoldText(QCoreApplication::translate("Window", kVersion.toUtf8().constData()),
                        Du(123, 57, 231, 11), this);
  m_pNotice = BoldText(info.makerNotice, Du(123, 75, 231, 11), this);

  m_pHome = new vq::kit::CLinkButton(dialogs, this);
  m_pHome->SetUrl(info.homePage);
  m_pHome->setGeometry(Du(123, 106, 150, 14));
  m_pHome->resize(m_pHome->sizeHint().width(), m_pHome->height());
  m_pSupport = new vq::kit::CLinkButton(dialogs, this);
  m_pSupport->SetUrl(info.supportAddress, QStringLiteral("mailto:"));
  m_pSupport->setGeometry(Du(123, 124, 150, 14));
  m_pSupport->resize(m_pSupport->sizeHint().width(), m_pSupport->height());
  m_pSales = new vq::kit::CLinkButton(dialogs, this);
  m_pSales->SetUrl(info.salesAddress, QStringLiteral("mailto:"));
  for (vq::kit::CLinkButton* link : {m_pHome, m_pSupport, m_pSales})
    link->SetNotOpenedText(kMsgNoDesktopHandler);
  m_pSales->setGeometry(Du(123, 142, 150, 14));
  m_pSales->resize(m_pSales->sizeHint().width(), m_pSales->height());

  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setObjectName(QStringLiteral("ok"));
  ok->setAccessibleName(QStringLiteral("OK"));
  ok->setDefault(true);
  ok->setGeometry(width() - 75 - 10, height() - 23 - 10, 75, 23);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

void CDlgAbout::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QSvgRenderer background(art::kAboutBackground);
  // The rectangle repeats the numbers of setFixedSize. Child widgets are painted after their
  // parent, so texts and links appear on top.
  background.render(&painter, QRectF(0, 0, 543, 310));
  painter.setPen(QPen(Qt::black));
  // The last pixel column, 542. At this size the lines lie at y 165 and y 259.
  const int right = width() - 1;
  painter.drawLine(170, height() / 2 + 10, right, height() / 2 + 10);
  painter.drawLine(170, height() - 1 - 50, right, height() - 1 - 50);
}

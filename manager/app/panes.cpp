#include "manager/app/panes.h"

#include "manager/res/artwork.h"
#include "manager/wizard/mainsheet.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QSvgRenderer>

#include <algorithm>

namespace {

class LockedHandle : public QSplitterHandle {
 public:
  LockedHandle(Qt::Orientation orientation, CUsefulSplitterWnd* parent)
      : QSplitterHandle(orientation, parent), m_splitter(parent) {}

 protected:
  // Swallowing press and move keeps QSplitterHandle from ever starting a drag. Enter and hover are
  // passed on after the resize cursor is replaced by the arrow.
  bool event(QEvent* event) override {
    if (m_splitter->m_bLocked) {
      switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
          event->accept();
          return true;
        case QEvent::Enter:
        case QEvent::HoverMove:
          setCursor(Qt::ArrowCursor);
          break;
        default: break;
      }
    }
    return QSplitterHandle::event(event);
  }

 private:
  CUsefulSplitterWnd* m_splitter;
};

}  // namespace

CUsefulSplitterWnd::CUsefulSplitterWnd(QWidget* parent) : QSplitter(Qt::Horizontal, parent) {
  setChildrenCollapsible(false);
  setHandleWidth(4);
}

// QSplitter calls this for each widget added, so the bar gets the locking handle without further
// setup.
QSplitterHandle* CUsefulSplitterWnd::createHandle() {
  auto* handle = new LockedHandle(orientation(), this);
  return handle;
}

CDlgBaner::CDlgBaner(QWidget* parent) : QWidget(parent) {
  setAccessibleName(QCoreApplication::translate("Window", "Velmora Quendra banner"));
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, QColor(0x7c, 0xc6, 0xe8));
  setPalette(palette);
}

void CDlgBaner::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QSvgRenderer renderer(art::kBanner);
  // At its own size, or smaller (its proportions kept) in a pane narrowed by a small window.
  QSizeF size = renderer.defaultSize();
  if (size.width() > width()) size.scale(width(), size.height(), Qt::KeepAspectRatio);
  renderer.render(&painter, QRectF(QPointF(0, 0), size));
  // The tagline under the name, in the user's language, where the picture leaves room for it.
  const double scale = size.width() / renderer.defaultSize().width();
  QFont font = painter.font();
  font.setPixelSize(std::max(1, qRound(12 * scale)));
  const double room = size.width() - 8 * scale;
  while (font.pixelSize() > 6 && QFontMetricsF(font).horizontalAdvance(Tagline()) > room)
    font.setPixelSize(font.pixelSize() - 1);
  painter.setFont(font);
  painter.setPen(QColor(0xe6, 0xf4, 0xfb));
  painter.drawText(QRectF(0, 376 * scale, size.width(), 18 * scale), Qt::AlignCenter, Tagline());
}

QString CDlgBaner::Tagline() {
  return QCoreApplication::translate("Window", "NSF splitting made simple");
}

CVSLeftView::CVSLeftView(QWidget* parent) : QWidget(parent), m_pBanner(new CDlgBaner(this)) {
  setObjectName(QStringLiteral("leftView"));
  m_pBanner->setObjectName(QStringLiteral("banner"));
}

void CVSLeftView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  m_pBanner->setGeometry(0, 0, width(), height());
}

CVSMainView::CVSMainView(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("mainView"));
}

CVSMainSheet* CVSMainView::CreateWizard(vq::kit::IDialogs& dialogs) {
  if (m_pWizard != nullptr) return m_pWizard;
  m_pWizard = new CVSMainSheet(dialogs, this);
  m_pWizard->setGeometry(0, 0, width(), height());
  // A child added to a view that is already visible stays hidden until shown explicitly.
  m_pWizard->show();
  return m_pWizard;
}

void CVSMainView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (m_pWizard != nullptr) m_pWizard->setGeometry(0, 0, width(), height());
}

#include "platform/kit/looks.h"

#include <QApplication>
#include <QPainter>
#include <QPalette>
#include <QProxyStyle>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOption>

#include <cmath>

namespace vq::kit {
namespace {

constexpr char kLookProperty[] = "vqApplicationLook";

// Black or white, whichever reads better on `background` (by relative luminance).
QColor ReadableOn(const QColor& background) {
  // Undoes the sRGB gamma of one channel in 0 to 1: linear near black, a power curve above.
  // Luminance weights apply to linear light only.
  const auto channel = [](double v) {
    return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  // The highlight (10, 36, 106) comes to about 0.024, below the threshold, and so gets white text.
  const double luminance = 0.2126 * channel(background.redF()) +
                           0.7152 * channel(background.greenF()) + 0.0722 * channel(background.blueF());
  // Equal contrast against black and white lies at this luminance.
  return luminance > 0.179 ? QColor(Qt::black) : QColor(Qt::white);
}

// `a` and `b` mixed, `b` weighing `weightOfB` quarters (half by default).
QColor Mix(const QColor& a, const QColor& b, int weightOfB = 2) {
  // Integer arithmetic that rounds down; `weightOfB` has to stay within 0 to 4 or a channel can
  // leave its range. Mixing 212 with 255 at weight 3 gives (212 + 765) / 4 = 244.
  const auto mix = [&](int x, int y) { return (x * (4 - weightOfB) + y * weightOfB) / 4; };
  return QColor(mix(a.red(), b.red()), mix(a.green(), b.green()), mix(a.blue(), b.blue()));
}

QPalette MakePalette(const LookInfo& look) {
  QPalette palette(look.window);
  palette.setColor(QPalette::Window, look.window);
  palette.setColor(QPalette::WindowText, look.text);
  palette.setColor(QPalette::Button, look.window);
  // Black or white on the buttons whatever the look's own text colour: a button's text in a
  // pale look colour reads as disabled.
  palette.setColor(QPalette::ButtonText, ReadableOn(look.window));
  palette.setColor(QPalette::Base, look.base);
  palette.setColor(QPalette::AlternateBase, look.window.lighter(110));
  palette.setColor(QPalette::Text, look.base.lightness() < 128 ? QColor(Qt::white) : QColor(Qt::black));
  palette.setColor(QPalette::Highlight, look.highlight);
  palette.setColor(QPalette::HighlightedText, ReadableOn(look.highlight));
  palette.setColor(QPalette::ToolTipBase, QColor(255, 255, 225));
  palette.setColor(QPalette::ToolTipText, Qt::black);
  // Setting a colour sets it for every state: a disabled control gets its own colours back,
  // text halfway to its background and fields in the window's colour.
  const QColor windowText = palette.color(QPalette::Active, QPalette::WindowText);
  const QColor text = palette.color(QPalette::Active, QPalette::Text);
  palette.setColor(QPalette::Disabled, QPalette::WindowText, Mix(windowText, look.window));
  palette.setColor(QPalette::Disabled, QPalette::ButtonText,
                   Mix(ReadableOn(look.window), look.window, 3));
  palette.setColor(QPalette::Disabled, QPalette::Text, Mix(text, look.window));
  palette.setColor(QPalette::Disabled, QPalette::Base, look.window);
  palette.setColor(QPalette::Disabled, QPalette::Button, Mix(look.window, look.base, 3));
  palette.setColor(QPalette::Disabled, QPalette::Highlight, Mix(look.highlight, look.window));
  return palette;
}

// A control with the keyboard focus gets a frame in the look's highlight colour, two pixels
// wide, over whatever the style draws: the styles' own dotted or pale hints get lost.
class FocusFrameStyle : public QProxyStyle {
 public:
  // The proxy style takes ownership of `base`.
  explicit FocusFrameStyle(QStyle* base) : QProxyStyle(base) {}

  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
    // The base style draws first so that the frame ends up on top of it.
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    // Both flags are needed, so a button focused by a mouse click gets no frame from this test.
    const bool focused =
        (option->state & State_HasFocus) && (option->state & State_KeyboardFocusChange);
    if (element == PE_FrameFocusRect || (element == PE_PanelButtonCommand && focused)) {
      painter->save();
      painter->setRenderHint(QPainter::Antialiasing, false);
      painter->setPen(QPen(option->palette.color(QPalette::Highlight).darker(130), 2));
      painter->setBrush(Qt::NoBrush);
      // The two-pixel pen is centred on the outline, so the inset of one keeps it inside the
      // control: a width of 100 becomes 1 to 99, and the stroke covers 0 to 2 and 98 to 100.
      painter->drawRect(option->rect.adjusted(1, 1, -1, -1));
      painter->restore();
    }
  }
};

}  // namespace

const QList<LookInfo>& Looks() {
  static const QList<LookInfo> looks = {
      {32826, QStringLiteral("Office &2000"), false, QStringLiteral("Windows"),
       QColor(212, 208, 200), Qt::black, Qt::white, QColor(10, 36, 106)},
      {32827, QStringLiteral("Office &XP"), false, QStringLiteral("Fusion"),
       QColor(238, 237, 233), Qt::black, Qt::white, QColor(49, 106, 197)},
      {32828, QStringLiteral("Office 200&3"), false, QStringLiteral("Fusion"),
       QColor(195, 218, 249), Qt::black, Qt::white, QColor(251, 200, 79)},
      {32829, QStringLiteral("&Windows XP"), false, QStringLiteral("Windows"),
       QColor(236, 233, 216), Qt::black, Qt::white, QColor(49, 106, 197)},
      {32830, QStringLiteral("Visual Studio 200&5"), false, QStringLiteral("Fusion"),
       QColor(229, 226, 214), Qt::black, Qt::white, QColor(193, 210, 238)},
      {32831, QStringLiteral(QT_TRANSLATE_NOOP("Window", "&Blue Style")), true,
       QStringLiteral("Fusion"), QColor(191, 219, 255), QColor(21, 66, 139), Qt::white,
       QColor(255, 213, 140)},
      {32832, QStringLiteral(QT_TRANSLATE_NOOP("Window", "B&lack Style")), true,
       QStringLiteral("Fusion"), QColor(59, 59, 59), QColor(235, 235, 235), QColor(83, 83, 83),
       QColor(255, 170, 60)},
      {32833, QStringLiteral(QT_TRANSLATE_NOOP("Window", "&Silver Style")), true,
       QStringLiteral("Fusion"), QColor(208, 212, 221), QColor(76, 83, 92), Qt::white,
       QColor(255, 213, 140)},
      {32834, QStringLiteral(QT_TRANSLATE_NOOP("Window", "&Aqua Style")), true,
       QStringLiteral("Fusion"), QColor(196, 230, 236), QColor(22, 84, 98), Qt::white,
       QColor(80, 178, 200)},
      {32835, QStringLiteral("Visual Studio 200&8"), false, QStringLiteral("Fusion"),
       QColor(233, 236, 243), Qt::black, Qt::white, QColor(51, 153, 255)},
  };
  return looks;
}

const LookInfo* FindLook(int number) {
  for (const LookInfo& look : Looks()) {
    if (look.number == number) return &look;
  }
  return nullptr;
}

bool ApplyLook(int number) {
  const LookInfo* look = FindLook(number);
  if (look == nullptr) return false;
  // The palette first: a new style polishes every widget again, and a widget under a style
  // sheet (the pages) keeps the colours it was polished with, so they must be the new look's.
  QApplication::setPalette(MakePalette(*look));
  // A style the platform lacks leaves the current one; the palette still tells the looks apart.
  if (QStyle* style = QStyleFactory::create(look->style))
    QApplication::setStyle(new FocusFrameStyle(style));
  qApp->setProperty(kLookProperty, number);
  return true;
}

// A property that was never set yields an invalid QVariant, and toInt() turns that into 0.
int AppliedLook() { return qApp->property(kLookProperty).toInt(); }

}  // namespace vq::kit

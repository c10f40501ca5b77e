// The ten looks of the window, addressed by their command numbers 32826-32835. Each is a Qt
// style with a palette of its own; applying one changes the whole application.
#pragma once

#include <QColor>
#include <QList>
#include <QString>

namespace vq::kit {

inline constexpr int kFirstLook = 32826;
inline constexpr int kLastLook = 32835;

struct LookInfo {
  int number;
  QString menuText;  // with its mnemonic, as the look menu shows it
  bool office2007;   // shown under "Office 200&7"
  QString style;     // Qt style name
  QColor window;     // the palette's window colour, the look's main colour
  QColor text;
  QColor base;
  QColor highlight;
};

const QList<LookInfo>& Looks();
// Null for a number outside 32826-32835.
const LookInfo* FindLook(int number);
// Applies the look to the whole application; false (nothing changed) for an unknown number.
bool ApplyLook(int number);
// The number of the look applied last; 0 before the first.
int AppliedLook();

}  // namespace vq::kit

// Tool tips for texts a widget shows cut: a label narrower than its text, a grid cell or a
// heading narrower than its value. The tip shows the whole text, and only when it is cut,
// so a tip never repeats what can be read already.
#pragma once

class QAbstractItemView;
class QLabel;

namespace vq::kit {

// From now on `label` shows its whole text as its tip whenever the text does not fit.
void TipWhenCut(QLabel* label);
// The same for the cells and the column headings of `view`.
void TipWhenCut(QAbstractItemView* view);

}  // namespace vq::kit

/*
 * Answers tool-tip events through event filters that measure the text under the mouse against the
 * room it has, then show the whole text or hide the tip. Each filter is a child of the widget it
 * serves and is deleted with it. Tip events are consumed whether or not a tip appears, so the
 * widget's own tip handling does not run.
 */
#include "platform/kit/cut_text_tips.h"

#include <QAbstractItemView>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QToolTip>
#include <QTreeView>

namespace vq::kit {
namespace {

// Room the style takes around a cell's text (margins, a heading's sort arrow).
constexpr int kCellPadding = 12;

bool Fits(const QFontMetrics& metrics, const QString& text, int width) {
  return metrics.horizontalAdvance(text) <= width;
}

void ShowOrHide(QHelpEvent* help, QWidget* widget, const QString& text, bool cut) {
  if (cut && !text.isEmpty()) {
    QToolTip::showText(help->globalPos(), text, widget);
  } else {
    // Takes down a tip left from a neighbouring cut cell when the mouse moves to one that fits.
    QToolTip::hideText();
  }
}

class LabelTips : public QObject {
 public:
  explicit LabelTips(QLabel* label) : QObject(label), label_(label) {}

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::ToolTip) return false;
    const QRect room = label_->contentsRect();
    const bool cut = !Fits(label_->fontMetrics(), label_->text(), room.width());
    ShowOrHide(static_cast<QHelpEvent*>(event), label_, label_->text(), cut);
    return true;
  }

 private:
  QLabel* label_;
};

class ViewTips : public QObject {
 public:
  explicit ViewTips(QAbstractItemView* view) : QObject(view), view_(view) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::ToolTip) return false;
    auto* help = static_cast<QHelpEvent*>(event);
    auto* tree = qobject_cast<QTreeView*>(view_);
    QHeaderView* header = tree != nullptr ? tree->header() : nullptr;
    // The filter watches two viewports, and help->pos() is relative to the one that got the event,
    // so headings and cells are looked up separately.
    if (header != nullptr && watched == header->viewport()) {
      const int section = header->logicalIndexAt(help->pos());
      const QString title =
          section < 0 ? QString() : header->model()->headerData(section, Qt::Horizontal).toString();
      QFont font = header->font();
      font.setBold(true);  // some styles draw headings bold: measure the wider
      // A section 100 pixels wide leaves 88 for its title.
      const bool cut = section >= 0 && !Fits(QFontMetrics(font), title,
                                             header->sectionSize(section) - kCellPadding);
      ShowOrHide(help, header, title, cut);
      return true;
    }
    const QModelIndex index = view_->indexAt(help->pos());
    const QString text = index.data(Qt::DisplayRole).toString();
    const QRect cell = view_->visualRect(index);
    const QVariant font = index.data(Qt::FontRole);
    const QFontMetrics metrics(font.isValid() ? font.value<QFont>() : view_->font());
    const bool spanned = tree != nullptr && tree->isFirstColumnSpanned(index.row(), index.parent());
    // A spanned row draws across all columns, so its room runs to the viewport's right edge: 600
    // wide with the cell starting at 20 gives 580, less the padding.
    const int width = spanned ? view_->viewport()->width() - cell.left() : cell.width();
    // Off the rows the index is invalid, which counts as not cut and hides the tip.
    ShowOrHide(help, view_, text, index.isValid() && !Fits(metrics, text, width - kCellPadding));
    return true;
  }

 private:
  QAbstractItemView* view_;
};

}  // namespace

void TipWhenCut(QLabel* label) { label->installEventFilter(new LabelTips(label)); }

void TipWhenCut(QAbstractItemView* view) {
  auto* tips = new ViewTips(view);
  // Scroll areas get their mouse and help events on the viewport, so a filter on the view itself
  // would miss them.
  view->viewport()->installEventFilter(tips);
  if (auto* tree = qobject_cast<QTreeView*>(view))
    tree->header()->viewport()->installEventFilter(tips);
}

}  // namespace vq::kit

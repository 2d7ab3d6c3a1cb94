/*
 * Keeps one integer per row alongside the list's items, and a delegate draws each value as a
 * square mark in front of the row text. SetRows rebuilds the items and the values together. Mouse
 * presses on the mark and Space on the current row go through Step, which changes the value
 * through SetValue, repaints only that row and then emits MarkClicked. The mode decides both how a
 * value is drawn and how Step cycles it.
 */
#include "widgets/MarkListBox.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

#include "widgets/ZylBase.h"

namespace {
// The square is as tall as the row less 2 pixels but never under 8, sits 1 pixel in from the left
// and is centred vertically; a 16-pixel row with its top at 40 gives a 14-pixel side at y 41.
QRect MarkIn(const QRect &row) {
  const int side = std::max(8, row.height() - 2);
  return QRect(row.left() + 1, row.top() + (row.height() - side) / 2, side, side);
}
} // namespace

class TMarkDelegate : public QStyledItemDelegate {
public:
  explicit TMarkDelegate(TMarkListBox *owner) : QStyledItemDelegate(owner), owner_(owner) {}

  void paint(QPainter *p, const QStyleOptionViewItem &option,
             const QModelIndex &index) const override {
    const int row = index.row();
    const QRect mark = MarkIn(option.rect);
    QStyleOptionViewItem text = option;
    // The default painting, background included, starts 4 pixels past the square, and the square
    // is drawn over it afterwards.
    text.rect.setLeft(mark.right() + 4);
    QStyledItemDelegate::paint(p, text, index);
    p->save();
    p->fillRect(mark, Qt::white);
    p->setPen(Qt::black);
    p->drawRect(mark.adjusted(0, 0, -1, -1));
    const int v = owner_->Value(row);
    // In rank mode only 0..4 get a letter; any other value leaves the square empty.
    if (owner_->Mode() == TMarkListBox::mmRank) {
      if (v >= 0 && v <= 4)
        p->drawText(mark, Qt::AlignCenter, QString(QChar(u'A' + v)));
    } else if (v != 0) {
      QPen pen(Qt::black, 2);
      p->setPen(pen);
      const QRect r = mark.adjusted(3, 3, -3, -3);
      // The check is two 2-pixel strokes inside the square inset by 3 pixels: down to the bottom
      // centre, then up to the top right.
      p->drawLine(r.left(), r.center().y(), r.center().x() - 1, r.bottom());
      p->drawLine(r.center().x() - 1, r.bottom(), r.right(), r.top());
    }
    p->restore();
  }

private:
  TMarkListBox *owner_;
};

TMarkListBox::TMarkListBox(QWidget *parent) : QListWidget(parent) {
  setFont(ZylFont());
  setUniformItemSizes(true);
  setItemDelegate(new TMarkDelegate(this));
}

void TMarkListBox::SetMode(TMarkMode mode) {
  mode_ = mode;
  // The whole viewport is repainted because every row's mark depends on the mode.
  viewport()->update();
}

void TMarkListBox::SetRows(const QStringList &texts, const std::vector<int> &values) {
  // The current row index survives the rebuild, but only if it still exists afterwards.
  const int keep = currentRow();
  {
    // The blocker keeps clear and addItems from emitting; the later setCurrentRow lies outside it
    // and may emit.
    const QSignalBlocker block(this);
    clear();
    addItems(texts);
  }
  // The default comes from the mode at call time. For example, three texts with values {4} in rank
  // mode give {4, 2, 2}.
  values_.assign(static_cast<size_t>(texts.size()), mode_ == mmRank ? 2 : 0);
  for (size_t i = 0; i < values_.size() && i < values.size(); ++i)
    values_[i] = values[i];
  if (keep >= 0 && keep < count())
    setCurrentRow(keep);
}

int TMarkListBox::Value(int row) const {
  // Rows outside the stored values read as 0.
  return row >= 0 && row < static_cast<int>(values_.size()) ? values_[static_cast<size_t>(row)] : 0;
}

void TMarkListBox::SetValue(int row, int value) {
  if (row < 0 || row >= static_cast<int>(values_.size()))
    return;
  values_[static_cast<size_t>(row)] = value;
  // Only the changed row's rectangle is repainted.
  viewport()->update(visualItemRect(item(row)));
}

QRect TMarkListBox::MarkRect(int row) const {
  return MarkIn(visualItemRect(item(row)));
}

void TMarkListBox::Step(int row, bool forward) {
  if (row < 0 || row >= count())
    return;
  int v = Value(row);
  if (mode_ == mmFlag) {
    v = v != 0 ? 0 : 1;
  } else {
    // A stored rank outside A..E steps as if it were C.
    if (v < 0 || v > 4)
      v = 2;
    // Adding 4 instead of subtracting 1 keeps the modulo non-negative, so A (0) steps back to E
    // (4) and E steps forward to A.
    v = forward ? (v + 1) % 5 : (v + 4) % 5;
  }
  SetValue(row, v);
  // The signal goes out after the new value is stored and the row is repainted.
  emit MarkClicked(row);
}

void TMarkListBox::mousePressEvent(QMouseEvent *event) {
  // The base handler runs first so that the press still selects the row; the value changes only
  // when the press lands inside the mark.
  QListWidget::mousePressEvent(event);
  const QPoint pos = event->position().toPoint();
  QListWidgetItem *it = itemAt(pos);
  if (!it)
    return;
  const int row = this->row(it);
  if (!MarkRect(row).contains(pos))
    return;
  if (event->button() == Qt::LeftButton)
    Step(row, false);
  else if (event->button() == Qt::RightButton)
    Step(row, true);
}

void TMarkListBox::keyPressEvent(QKeyEvent *event) {
  // Only an unmodified Space with a current row steps the mark. Any other key, Space with
  // modifiers included, goes to the list.
  if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier && currentRow() >= 0) {
    Step(currentRow(), false);
    return;
  }
  QListWidget::keyPressEvent(event);
}

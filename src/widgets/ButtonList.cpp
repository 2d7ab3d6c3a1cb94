/*
 * Keeps a grid of push buttons rebuilt from a caption list and reports clicks by index through
 * ButtonClicked. Button, SetButtonEnabled and FocusButton ignore indices out of range.
 */
#include "widgets/ButtonList.h"

#include <QGridLayout>

TButtonList::TButtonList(QWidget *parent) : QWidget(parent) {
  auto *layout = new QGridLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->setSpacing(2);
}

void TButtonList::SetCaptions(const QStringList &captions, int columns) {
  // The old buttons are deleted, which also takes them out of the grid, before new ones are added.
  for (QPushButton *b : buttons_)
    delete b;
  buttons_.clear();
  auto *grid = static_cast<QGridLayout *>(layout());
  const int n = static_cast<int>(captions.size());
  const int cols = columns < 1 ? 1 : columns;
  // Rows are rounded up and buttons fill column by column. With 5 captions in 2 columns there are
  // 3 rows, and button 3 goes to row 0 of column 1. With no captions, rows is 0, but the loop
  // never divides by it.
  const int rows = (n + cols - 1) / cols;
  for (int i = 0; i < n; ++i) {
    auto *b = new QPushButton(captions[i], this);
    b->setObjectName(QStringLiteral("Button%1").arg(i + 1));
    // Captions read from the left, like a list.
    b->setStyleSheet(QStringLiteral("text-align: left; padding: 2px 6px;"));
    b->setAutoDefault(false);
    b->setMinimumWidth(b->fontMetrics().horizontalAdvance(captions[i]) + 16);
    // Each button captures its index, so the signal reports its position in the caption list.
    connect(b, &QPushButton::clicked, this, [this, i] { emit ButtonClicked(i); });
    grid->addWidget(b, i % rows, i / rows);
    buttons_.push_back(b);
  }
}

QPushButton *TButtonList::Button(int i) const {
  return i >= 0 && i < Count() ? buttons_[static_cast<size_t>(i)] : nullptr;
}

void TButtonList::SetButtonEnabled(int i, bool enabled) {
  if (QPushButton *b = Button(i))
    b->setEnabled(enabled);
}

void TButtonList::FocusButton(int i) {
  if (QPushButton *b = Button(i))
    b->setFocus(Qt::OtherFocusReason);
}

/*
 * A single-selection list in the UI font whose items all take rowHeight_ as their height hint. The
 * hint is set on each item when it is created and reapplied to every item by SetRowHeight.
 * Scrolling moves by whole items.
 */
#include "widgets/SmartListBox.h"

#include <QScrollBar>

#include "widgets/ZylBase.h"

TSmartListBox::TSmartListBox(QWidget *parent) : QListWidget(parent) {
  setFont(ZylFont());
  setUniformItemSizes(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
}

void TSmartListBox::SetRowHeight(int pixels) {
  rowHeight_ = pixels;
  for (int i = 0; i < count(); ++i)
    item(i)->setSizeHint(QSize(0, rowHeight_));
}

void TSmartListBox::SetLines(const QStringList &lines) {
  // Clearing and refilling emit no selection signals while blocked.
  const QSignalBlocker block(this);
  clear();
  for (const QString &line : lines) {
    auto *it = new QListWidgetItem(line, this);
    it->setSizeHint(QSize(0, rowHeight_));
  }
}

void TSmartListBox::ReplaceLine(int row, const QString &text) {
  // A missing row, or one whose text is already equal, is left untouched.
  if (QListWidgetItem *it = item(row); it && it->text() != text)
    it->setText(text);
}

int TSmartListBox::TopIndex() const {
  // Rows scroll one at a time, so the scroll bar's value is the top row.
  return verticalScrollBar()->value();
}

void TSmartListBox::SetTopIndex(int row) {
  verticalScrollBar()->setValue(row);
}

void TSmartListBox::SetItemIndex(int row) {
  // A row outside the list clears both the current row and the selection.
  if (row < 0 || row >= count()) {
    setCurrentRow(-1);
    clearSelection();
    return;
  }
  setCurrentRow(row);
}

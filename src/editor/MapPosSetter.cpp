/*
 * Keeps one chosen cell on a map view and frames it. SetPos turns any off-map cell into (-1, -1),
 * redraws only the old and new cell, and emits PosChanged only when the cell really changes. A
 * left click inside the visible area picks the cell under the mouse, a left double click does the
 * same and then emits PosDoubleClicked, and other buttons go to the base view. SetMap forgets the
 * choice after the base view has loaded the map.
 */
#include "editor/MapPosSetter.h"

#include <QMouseEvent>
#include <QPainter>

TFormMapPosSetter::TFormMapPosSetter(QWidget *parent) : TFormMapViewer(parent) {
  setObjectName(QStringLiteral("MapPosSetter"));
  viewport()->setCursor(Qt::ArrowCursor);
}

void TFormMapPosSetter::UpdateCell(int x, int y) {
  if (x >= 0 && y >= 0)
    viewport()->update(CellsToView({x, y, x + 1, y + 1}));
}

void TFormMapPosSetter::SetPos(int x, int y) {
  // Both coordinates become -1 together, so one off-map coordinate never leaves the other half
  // set.
  if (!InsideMap(x, y))
    x = y = -1;
  // The early return keeps PosChanged quiet when nothing moved, such as a second click on the
  // chosen cell.
  if (x == posX_ && y == posY_)
    return;
  UpdateCell(posX_, posY_);
  posX_ = x;
  posY_ = y;
  UpdateCell(posX_, posY_);
  emit PosChanged();
}

void TFormMapPosSetter::SetMap(bool keepScroll) {
  TFormMapViewer::SetMap(keepScroll);
  SetPos(-1, -1);
}

void TFormMapPosSetter::PaintOverlays(QPainter &painter, const QRect &) {
  if (!HasPos())
    return;
  // Four outlines, dark ones around white ones, show on any ground.
  const QColor dark(32, 32, 32);
  const QColor colors[4] = {dark, Qt::white, Qt::white, dark};
  const QRect cell = CellsToView({posX_, posY_, posX_ + 1, posY_ + 1});
  painter.save();
  painter.setClipRect(VisibleArea());
  painter.setBrush(Qt::NoBrush);
  for (int i = 0; i < 4; ++i) {
    // Each outline is one pixel further in, and the right and bottom lose one more pixel because a
    // stroked QRect covers size plus pen width. For example, a 16-pixel cell gives a 15×15 rect
    // for i = 0. With 4-pixel cells, i = 2 gives width -1, so the loop stops after two outlines.
    const QRect r = cell.adjusted(i, i, -i - 1, -i - 1);
    if (r.width() < 0 || r.height() < 0)
      break;
    painter.setPen(colors[i]);
    painter.drawRect(r);
  }
  painter.restore();
}

void TFormMapPosSetter::mousePressEvent(QMouseEvent *event) {
  if (event->button() != Qt::LeftButton)
    return TFormMapViewer::mousePressEvent(event);
  const TCellPoint c = CellAt(event->position().toPoint());
  if (VisibleArea().contains(event->position().toPoint()) && InsideMap(c.X, c.Y))
    SetPos(c.X, c.Y);
}

void TFormMapPosSetter::mouseDoubleClickEvent(QMouseEvent *event) {
  if (event->button() != Qt::LeftButton)
    return TFormMapViewer::mouseDoubleClickEvent(event);
  // The click handling runs first, so the double-clicked cell is already chosen when the signal
  // fires.
  mousePressEvent(event);
  emit PosDoubleClicked();
}

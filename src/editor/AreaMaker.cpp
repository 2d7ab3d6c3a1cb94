/*
 * Turns left drags on the map view into a cell rectangle between grid points. A press records the
 * start point and clears the rectangle, and each move or timer tick spans the start and the
 * current grid point through DragTo. Release or another button ends the drag through EndDrag. A 40
 * ms timer scrolls while the pointer is near or past the view's edges and re-spans from the last
 * pointer position, and PaintOverlays frames the stored rectangle.
 */
#include "editor/AreaMaker.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "data/ZD_Map.h"
#include "editor/MapCursors.h"

namespace {

constexpr int kAutoScrollMs = 40;

void Outline(QPainter &p, const QRect &r, const QColor &color) {
  if (r.width() <= 0 || r.height() <= 0)
    return;
  p.fillRect(QRect(r.left(), r.top(), r.width(), 1), color);
  p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), color);
  p.fillRect(QRect(r.left(), r.top(), 1, r.height()), color);
  p.fillRect(QRect(r.right(), r.top(), 1, r.height()), color);
}

// Orders the corners so any drag direction gives the same rectangle; a span the rectangle type
// reports as empty becomes the default rectangle, so an empty area is always held in one form.
TCellRect Spanned(const TCellPoint &a, const TCellPoint &b) {
  TCellRect r{std::min(a.X, b.X), std::min(a.Y, b.Y), std::max(a.X, b.X), std::max(a.Y, b.Y)};
  return r.IsEmpty() ? TCellRect{} : r;
}

} // namespace

TFormAreaMaker::TFormAreaMaker(QWidget *parent) : TFormMapViewer(parent) {
  setObjectName(QStringLiteral("AreaMaker"));
  viewport()->setCursor(ZylCursor(1));
  connect(&autoScroll_, &QTimer::timeout, this, [this] { AutoScrollTick(); });
}

void TFormAreaMaker::SetRect(const TCellRect &rect) {
  rect_ = rect.IsEmpty() ? TCellRect{} : rect;
  viewport()->update();
  emit RectChanged();
}

TCellPoint TFormAreaMaker::GridPoint(const QPoint &pos) const {
  const int s = CellSize();
  const int px = pos.x() - VisibleArea().left() + ScrollX();
  const int py = pos.y() - VisibleArea().top() + ScrollY();
  const int w = HasMap() ? Map()->Lower.Width() : 0, h = HasMap() ? Map()->Lower.Height() : 0;
  // Rounds to the nearest grid line: with 32-pixel cells, 47 gives (47+16)/32 = 1 and 48 gives 2,
  // and anything left of or above the map gives 0. Grid points run from 0 to the map size
  // inclusive; without a map both bounds are 0.
  auto nearest = [s](int v) { return v >= 0 ? (v + s / 2) / s : 0; };
  return {std::clamp(nearest(px), 0, w), std::clamp(nearest(py), 0, h)};
}

void TFormAreaMaker::PaintOverlays(QPainter &p, const QRect &) {
  if (!HasMap() || rect_.IsEmpty())
    return;
  // The area frame: light with dark inside it, twice, 4 pixels apart.
  const QRect r = CellsToView(rect_);
  p.save();
  p.setClipRect(VisibleArea());
  for (int in : {0, 4}) {
    Outline(p, r.adjusted(in, in, -in, -in), QColor(255, 255, 128));
    Outline(p, r.adjusted(in + 1, in + 1, -in - 1, -in - 1), QColor(32, 32, 32));
  }
  p.restore();
}

void TFormAreaMaker::mousePressEvent(QMouseEvent *event) {
  if (dragging_) {
    // Another button during the drag empties the rectangle.
    if (event->button() != Qt::LeftButton) {
      EndDrag();
      SetRect({});
    }
    return;
  }
  if (event->button() != Qt::LeftButton || !HasMap())
    return TFormMapViewer::mousePressEvent(event);
  dragging_ = true;
  lastPos_ = event->position().toPoint();
  start_ = GridPoint(lastPos_);
  SetRect({});
  autoScroll_.start(kAutoScrollMs);
}

void TFormAreaMaker::mouseMoveEvent(QMouseEvent *event) {
  if (!dragging_)
    return TFormMapViewer::mouseMoveEvent(event);
  lastPos_ = event->position().toPoint();
  DragTo(lastPos_);
}

void TFormAreaMaker::mouseReleaseEvent(QMouseEvent *event) {
  if (!dragging_ || event->button() != Qt::LeftButton)
    return TFormMapViewer::mouseReleaseEvent(event);
  DragTo(event->position().toPoint());
  EndDrag();
}

// Only a changed span calls SetRect, so RectChanged fires once per real change and not on every
// mouse move.
void TFormAreaMaker::DragTo(const QPoint &pos) {
  const TCellRect r = Spanned(start_, GridPoint(pos));
  if (r.Left != rect_.Left || r.Top != rect_.Top || r.Right != rect_.Right ||
      r.Bottom != rect_.Bottom)
    SetRect(r);
}

void TFormAreaMaker::EndDrag() {
  dragging_ = false;
  autoScroll_.stop();
}

void TFormAreaMaker::AutoScrollTick() {
  if (!dragging_)
    return;
  const QRect v = VisibleArea();
  // Speed grows as the pointer nears or passes an edge: distance 15 gives 2, 0 gives 16, 30 pixels
  // outside gives the cap of 40, and 16 or more gives 0.
  auto speed = [](int d) { return d < 16 ? 2 * std::min(20, (16 - d) / 2) : 0; };
  // right() + 1 because QRect's right and bottom are the last pixel inside; subtracting the left
  // speed makes a positive result scroll right.
  const int dx = speed(v.right() + 1 - lastPos_.x()) - speed(lastPos_.x() - v.left());
  const int dy = speed(v.bottom() + 1 - lastPos_.y()) - speed(lastPos_.y() - v.top());
  if (!dx && !dy)
    return;
  ScrollTo(ScrollX() + dx, ScrollY() + dy);
  // The pointer has not moved but the map under it has, so the span is recomputed from the same
  // viewport point.
  DragTo(lastPos_);
}

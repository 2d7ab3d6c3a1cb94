/*
 * Draws the map view's cursors with QPainter into transparent, antialiased 32 × 32 pixmaps. Draw
 * paints the picture chosen by number and returns its hotspot, the pixel where the pointer acts.
 * ZylCursorPixmap returns only the picture. ZylCursor hands the picture and the hotspot to
 * QCursor. Most outline shapes go through Stroke, so they read on light and dark tiles alike.
 */
#include "editor/MapCursors.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

// A black shape with a white outline reads on any map.
void Stroke(QPainter &p, const QPainterPath &path, qreal width = 1.5) {
  p.setBrush(Qt::NoBrush);
  // The white pen is two pixels wider and is drawn first, so the black line laid over it keeps one
  // pixel of white on each side.
  p.setPen(QPen(Qt::white, width + 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPath(path);
  p.setPen(QPen(Qt::black, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPath(path);
}

// Two strokes of length 2r crossing at c. For example, c (8,8) with r 7 spans pixels 1 to 15 on
// both axes.
QPainterPath Cross(QPointF c, qreal r) {
  QPainterPath path;
  path.moveTo(c.x() - r, c.y());
  path.lineTo(c.x() + r, c.y());
  path.moveTo(c.x(), c.y() - r);
  path.lineTo(c.x(), c.y() + r);
  return path;
}

// Lens and handle fill most of the square. The horizontal bar alone makes the minus glass; plus
// adds the vertical bar.
QPainterPath Magnifier(bool plus) {
  QPainterPath path;
  path.addEllipse(QRectF(3, 3, 14, 14));
  path.moveTo(15, 15);
  path.lineTo(24, 24);
  path.moveTo(6.5, 10);
  path.lineTo(13.5, 10);
  if (plus) {
    path.moveTo(10, 6.5);
    path.lineTo(10, 13.5);
  }
  return path;
}

// Paints cursor n and returns its hotspot. Any number outside 1 to 9 gives a plain cross centred
// at (16,16).
QPoint Draw(QPainter &p, int n) {
  switch (n) {
  case 1: { // select: cross with a dotted box
    Stroke(p, Cross({8, 8}, 7));
    p.setPen(QPen(Qt::black, 1, Qt::DotLine));
    p.drawRect(QRectF(12.5, 12.5, 14, 12));
    return {8, 8};
  }
  case 2:
    Stroke(p, Magnifier(true), 2);
    return {10, 10};
  case 6:
    Stroke(p, Magnifier(false), 2);
    return {10, 10};
  case 3: { // fill: a tipped bucket pouring at the hotspot
    QPainterPath bucket;
    bucket.moveTo(12, 6);
    bucket.lineTo(24, 14);
    bucket.lineTo(18, 24);
    bucket.lineTo(6, 16);
    bucket.closeSubpath();
    p.setBrush(QColor(200, 200, 210));
    p.setPen(QPen(Qt::black, 1.5));
    p.drawPath(bucket);
    p.setBrush(QColor(40, 110, 220));
    p.setPen(QPen(Qt::white, 1));
    p.drawEllipse(QRectF(1, 20, 6, 8));
    return {3, 27};
  }
  case 4: { // pen: the tip at the hotspot
    QPainterPath pen;
    pen.moveTo(2, 29);
    pen.lineTo(4, 22);
    pen.lineTo(21, 5);
    pen.lineTo(26, 10);
    pen.lineTo(9, 27);
    pen.closeSubpath();
    p.setBrush(QColor(245, 205, 70));
    p.setPen(QPen(Qt::black, 1.5));
    p.drawPath(pen);
    return {2, 29};
  }
  case 5: { // move: four arrows
    QPainterPath path = Cross({16, 16}, 12);
    for (auto [dx, dy] : {std::pair{0, -1}, {0, 1}, {-1, 0}, {1, 0}}) {
      const QPointF tip(16 + 12 * dx, 16 + 12 * dy);
      path.moveTo(tip - QPointF(4 * dx + 4 * dy, 4 * dy + 4 * dx));
      path.lineTo(tip);
      path.lineTo(tip - QPointF(4 * dx - 4 * dy, 4 * dy - 4 * dx));
    }
    Stroke(p, path);
    return {16, 16};
  }
  case 7: { // event: cross with a small flag
    Stroke(p, Cross({8, 8}, 7));
    p.setBrush(QColor(220, 50, 50));
    p.setPen(QPen(Qt::black, 1));
    p.drawRect(QRectF(14.5, 14.5, 12, 9));
    p.drawLine(QPointF(14.5, 14.5), QPointF(14.5, 29));
    return {8, 8};
  }
  case 8:
  case 9: { // rectangle and ellipse: cross with the shape
    Stroke(p, Cross({8, 8}, 7));
    p.setBrush(QColor(120, 190, 110));
    p.setPen(QPen(Qt::black, 1.5));
    if (n == 8)
      p.drawRect(QRectF(13.5, 14.5, 14, 11));
    else
      p.drawEllipse(QRectF(12.5, 14.5, 16, 11));
    return {8, 8};
  }
  default:
    Stroke(p, Cross({16, 16}, 8));
    return {16, 16};
  }
}

} // namespace

QPixmap ZylCursorPixmap(int number) {
  QPixmap pm(32, 32);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  Draw(p, number);
  return pm;
}

// Draws as ZylCursorPixmap does, but ends the painter before the pixmap goes to QCursor with the
// hotspot that Draw returned.
QCursor ZylCursor(int number) {
  QPixmap pm(32, 32);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  const QPoint hot = Draw(p, number);
  p.end();
  return QCursor(pm, hot.x(), hot.y());
}

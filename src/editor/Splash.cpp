/*
 * Paints the product picture with plain QPainter calls, builds the application icon the same way
 * at several sizes, and shows the picture in a splash window that centres itself and closes on a
 * timer. The picture scales its ground line, house position and title font from the rect it is
 * given; the splash passes its whole 512 × 256 area.
 */
#include "editor/Splash.h"

#include <QGuiApplication>
#include <QIcon>
#include <QPainterPath>
#include <QScreen>
#include <QTimer>

#include "widgets/ZylBase.h"

void DrawProductPicture(QPainter &p, const QRect &r) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient sky(r.topLeft(), r.bottomLeft());
  sky.setColorAt(0, QColor(40, 70, 150));
  sky.setColorAt(0.6, QColor(120, 170, 230));
  sky.setColorAt(1, QColor(200, 225, 250));
  p.fillRect(r, sky);
  // Hills, then a row of grass tiles with a path and a small house.
  const int ground = r.top() + r.height() * 2 / 3;
  QPainterPath hills;
  hills.moveTo(r.left(), ground);
  for (int x = 0; x <= r.width(); x += 8) {
    // The ridge stays between the ground and 56 pixels above it, being 28 pixels plus at most 18
    // and 10 from two sines of different period, sampled every 8 pixels.
    const double y = ground - 28 - 18 * std::sin(x / 60.0) - 10 * std::sin(x / 23.0);
    hills.lineTo(r.left() + x, y);
  }
  hills.lineTo(r.right(), ground);
  hills.closeSubpath();
  p.fillPath(hills, QColor(70, 130, 70));
  const int tile = 16;
  for (int y = ground; y < r.bottom(); y += tile)
    for (int x = r.left(); x < r.right(); x += tile) {
      // Every ninth tile column, counted from painter x 0 rather than from r, is drawn as path; in
      // the splash these are the columns at x 64, 208, 352 and 496.
      const bool path = (x / tile) % 9 == 4;
      p.fillRect(x, y, tile, tile, path ? QColor(190, 160, 110) : QColor(90, 160, 80));
      p.fillRect(x + 3, y + 5, 2, 2, path ? QColor(170, 140, 95) : QColor(60, 120, 60));
      p.fillRect(x + 10, y + 11, 2, 2, path ? QColor(170, 140, 95) : QColor(120, 190, 100));
    }
  const QRect house(r.left() + r.width() * 3 / 4, ground - 40, 48, 40);
  p.fillRect(house, QColor(230, 220, 190));
  QPolygon roof({house.topLeft() + QPoint(-6, 0), house.topRight() + QPoint(6, 0),
                 QPoint(house.center().x(), house.top() - 24)});
  p.setBrush(QColor(170, 60, 50));
  p.setPen(Qt::NoPen);
  p.drawPolygon(roof);
  p.fillRect(house.center().x() - 6, house.bottom() - 18, 12, 18, QColor(110, 70, 40));
  // The name.
  QFont f = ZylFont();
  // The title is one sixth of the picture's height but never under 14 pixels; the splash gets 42.
  f.setPixelSize(std::max(14, r.height() / 6));
  f.setBold(true);
  p.setFont(f);
  const QRect title(r.left(), r.top() + r.height() / 8, r.width(), r.height() / 4);
  p.setPen(QColor(20, 30, 60, 160));
  // The text is drawn first 2 pixels down and right in translucent dark blue, then in white, which
  // gives it a drop shadow.
  p.drawText(title.translated(2, 2), Qt::AlignCenter, AppTitle());
  p.setPen(Qt::white);
  p.drawText(title, Qt::AlignCenter, AppTitle());
  p.restore();
}

QIcon ProductIcon() {
  QIcon icon;
  // Each size is painted separately, so the icon holds four ready-drawn pixmaps of the same grass
  // square, path strip, roof and wall.
  for (int size : {16, 32, 48, 64}) {
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(90, 160, 80));
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(0, 0, size, size), size / 6.0, size / 6.0);
    p.setBrush(QColor(190, 160, 110));
    p.drawRect(QRectF(size * 0.4, 0, size * 0.2, size));
    p.setBrush(QColor(170, 60, 50));
    p.drawPolygon(QPolygonF({QPointF(size * 0.15, size * 0.5), QPointF(size * 0.5, size * 0.15),
                             QPointF(size * 0.85, size * 0.5)}));
    p.setBrush(QColor(230, 220, 190));
    p.drawRect(QRectF(size * 0.25, size * 0.5, size * 0.5, size * 0.35));
    icon.addPixmap(pm);
  }
  return icon;
}

TFormSplash::TFormSplash(QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setAttribute(Qt::WA_DeleteOnClose);
  setFixedSize(512, 256);
  if (const QScreen *s = QGuiApplication::primaryScreen())
    move(s->geometry().center() - rect().center());
  QTimer::singleShot(2500, this, &QWidget::close);
}

void TFormSplash::paintEvent(QPaintEvent *) {
  QPainter p(this);
  DrawProductPicture(p, rect());
}

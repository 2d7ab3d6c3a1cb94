/*
 * Paints the editor's 16 x 16 command icons with QPainter, choosing the drawing by the action's
 * object name. CommandIcon renders the same drawing at scale 1 and 2 into one QIcon. Draw sets a
 * one-pixel dark outline pen and runs the branch for the name, while Folder, Page, Magnifier and
 * Label supply shapes several branches share. A name with no branch gives a fully transparent
 * icon.
 */
#include "editor/DataUnit.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include "widgets/ZylBase.h"

namespace {

// The tab is the raised part from x 1 to 6, stepping down to the body's top at 5.5; the fill
// colour tells open from close.
void Folder(QPainter &p, const QColor &c) {
  p.setBrush(c);
  p.drawPolygon(QPolygonF({QPointF(1, 4), QPointF(6, 4), QPointF(7, 5.5), QPointF(15, 5.5),
                           QPointF(15, 14), QPointF(1, 14)}));
}

// The cut from (10, 1) to (13, 4) folds the top-right corner.
void Page(QPainter &p) {
  p.setBrush(Qt::white);
  p.drawPolygon(
      QPolygonF({QPointF(3, 1), QPointF(10, 1), QPointF(13, 4), QPointF(13, 15), QPointF(3, 15)}));
}

// Leaves the pen set to the 2.5-pixel handle pen, so whatever draws after it must set its own pen,
// as Label does.
void Magnifier(QPainter &p) {
  p.setBrush(QColor(210, 235, 255));
  p.drawEllipse(QRectF(1.5, 1.5, 9, 9));
  p.setPen(QPen(QColor(90, 60, 30), 2.5));
  p.drawLine(QPointF(9.5, 9.5), QPointF(14.5, 14.5));
}

// Bold, 9 pixels for one character and 7 for more, centred in r and drawn in c, which replaces the
// current pen.
void Label(QPainter &p, const QString &text, const QRectF &r, const QColor &c) {
  QFont f = ZylFont();
  f.setPixelSize(text.size() > 1 ? 7 : 9);
  f.setBold(true);
  p.setFont(f);
  p.setPen(c);
  p.drawText(r, Qt::AlignCenter, text);
}

void Draw(QPainter &p, const QString &name) {
  p.setPen(QPen(QColor(40, 40, 40), 1));
  if (name == "Action_ProjectNew") {
    Page(p);
    p.setBrush(QColor(255, 210, 40));
    p.drawEllipse(QRectF(8, 8, 7, 7));
  } else if (name == "Action_ProjectOpen") {
    Folder(p, QColor(240, 200, 90));
  } else if (name == "Action_ProjectClose") {
    Folder(p, QColor(200, 200, 200));
    p.setPen(QPen(QColor(200, 30, 30), 2));
    p.drawLine(8, 7, 14, 13);
    p.drawLine(14, 7, 8, 13);
  } else if (name == "Action_MapSave") {
    p.setBrush(QColor(60, 90, 170));
    p.drawRect(QRectF(1.5, 1.5, 13, 13));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4, 2, 8, 5));
    p.setBrush(QColor(180, 180, 180));
    p.drawRect(QRectF(4, 9, 8, 5));
  } else if (name == "Action_MapRevert" || name == "Action_MapToolUndo") {
    p.setPen(QPen(QColor(30, 110, 40), 2));
    p.setBrush(Qt::NoBrush);
    // Angles are in sixteenths of a degree: the arc starts at the top and runs 270 degrees
    // counter-clockwise to the right side, and the arrowhead sits at its starting end.
    p.drawArc(QRectF(3, 3, 10, 10), 90 * 16, 270 * 16);
    p.setBrush(QColor(30, 110, 40));
    p.setPen(Qt::NoPen);
    p.drawPolygon(QPolygonF({QPointF(8, 0), QPointF(8, 6.5), QPointF(4, 3.2)}));
  } else if (name == "Action_MapModeLayer1" || name == "Action_MapModeLayer2") {
    // Both layer icons draw the same two squares, lower-left first; only the green one moves, to
    // the lower-left square for layer 1 and the upper-right for layer 2.
    const bool upper = name.endsWith('2');
    p.setBrush(upper ? QColor(220, 220, 220) : QColor(90, 160, 80));
    p.drawRect(QRectF(1.5, 6.5, 9, 8));
    p.setBrush(upper ? QColor(90, 160, 80) : QColor(220, 220, 220));
    p.drawRect(QRectF(5.5, 1.5, 9, 8));
  } else if (name == "Action_MapModeEvent") {
    p.setBrush(QColor(250, 250, 250));
    p.drawRect(QRectF(1.5, 1.5, 13, 13));
    Label(p, QStringLiteral("E"), QRectF(0, 0, 16, 16), QColor(200, 40, 40));
  } else if (name.startsWith("Action_MapScale")) {
    Magnifier(p);
    static const char *labels[] = {"1", "2", "4", "8"};
    // The name's last digit picks the label: Action_MapScale3 gives index 2 and the label 4.
    Label(p, QString::fromLatin1(labels[name.back().digitValue() - 1]), QRectF(1.5, 1.5, 9, 9),
          QColor(20, 20, 120));
  } else if (name == "Action_ToolDataBase") {
    p.setBrush(QColor(120, 170, 220));
    p.drawRect(QRectF(2.5, 3.5, 11, 10));
    p.drawEllipse(QRectF(2.5, 1.5, 11, 4));
    p.drawEllipse(QRectF(2.5, 11.5, 11, 4));
  } else if (name == "Action_ToolMaterial") {
    p.setBrush(QColor(200, 150, 90));
    p.drawRect(QRectF(1.5, 5.5, 13, 9));
    p.drawPolygon(
        QPolygonF({QPointF(1.5, 5.5), QPointF(4.5, 1.5), QPointF(11.5, 1.5), QPointF(14.5, 5.5)}));
  } else if (name == "Action_ToolSelectMusic") {
    // Two filled note heads, then stems and a beam with a thicker pen.
    p.setBrush(QColor(40, 40, 40));
    p.drawEllipse(QRectF(2, 10, 5, 4));
    p.drawEllipse(QRectF(9, 9, 5, 4));
    p.setPen(QPen(QColor(40, 40, 40), 1.5));
    p.drawLine(QPointF(6.5, 12), QPointF(6.5, 2));
    p.drawLine(QPointF(13.5, 11), QPointF(13.5, 1));
    p.drawLine(QPointF(6.5, 2), QPointF(13.5, 1));
  } else if (name == "Action_GameTestPlay") {
    p.setBrush(QColor(40, 160, 60));
    p.drawPolygon(QPolygonF({QPointF(3, 1.5), QPointF(14, 8), QPointF(3, 14.5)}));
  } else if (name == "Action_GameFullScreen") {
    p.setBrush(QColor(30, 30, 60));
    p.drawRect(QRectF(1.5, 2.5, 13, 10));
    p.setBrush(QColor(120, 170, 230));
    p.drawRect(QRectF(3.5, 4.5, 9, 6));
  } else if (name == "Action_GameShowTitle") {
    p.setBrush(QColor(250, 240, 200));
    p.drawRect(QRectF(1.5, 2.5, 13, 11));
    Label(p, QStringLiteral("T"), QRectF(0, 1, 16, 14), QColor(120, 60, 20));
  } else if (name == "Action_HelpContents") {
    p.setBrush(QColor(60, 110, 200));
    p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    Label(p, QStringLiteral("?"), QRectF(0, 0, 16, 16), Qt::white);
  } else if (name == "Action_MapToolSelect") {
    // A dashed outline with no fill, unlike the filled rectangle tool.
    p.setPen(QPen(QColor(40, 40, 40), 1, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(2.5, 2.5, 11, 11));
  } else if (name == "Action_MapToolZoom") {
    Magnifier(p);
  } else if (name == "Action_MapToolPen") {
    p.setBrush(QColor(240, 200, 60));
    p.drawPolygon(QPolygonF({QPointF(11, 1.5), QPointF(14.5, 5), QPointF(5, 14.5),
                             QPointF(1.5, 14.5), QPointF(1.5, 11)}));
  } else if (name == "Action_MapToolRect") {
    p.setBrush(QColor(120, 190, 110));
    p.drawRect(QRectF(2.5, 3.5, 11, 9));
  } else if (name == "Action_MapToolEllipse") {
    p.setBrush(QColor(120, 190, 110));
    p.drawEllipse(QRectF(1.5, 3.5, 13, 9));
  } else if (name == "Action_MapToolSeedFill") {
    p.setBrush(QColor(170, 170, 190));
    p.drawPolygon(QPolygonF({QPointF(2, 7), QPointF(8, 1.5), QPointF(14, 7), QPointF(8, 13)}));
    p.setBrush(QColor(60, 120, 220));
    p.drawEllipse(QRectF(11.5, 10.5, 4, 5));
  }
}

} // namespace

QIcon CommandIcon(const QString &actionName) {
  QIcon icon;
  for (int scale : {1, 2}) {
    // At scale 2 the pixmap is 32 x 32 pixels, but its device pixel ratio keeps it at 16 x 16
    // logical units, so Draw uses the same coordinates for both and QIcon can offer the sharper
    // one on high-density screens.
    QPixmap pm(16 * scale, 16 * scale);
    pm.setDevicePixelRatio(scale);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    Draw(p, actionName);
    // The painter is ended before the pixmap is handed to the icon.
    p.end();
    icon.addPixmap(pm);
  }
  return icon;
}

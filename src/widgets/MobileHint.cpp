/*
 * A tooltip-styled frameless label that is moved next to a global point. ShowHint resizes the
 * label only when its text changes, and keeps it inside the screen under the point.
 */
#include "widgets/MobileHint.h"

#include <QGuiApplication>
#include <QScreen>

#include "widgets/ZylBase.h"

TMobileHint::TMobileHint(QWidget *parent)
    : QLabel(parent, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus) {
  setFont(ZylFont());
  setAttribute(Qt::WA_ShowWithoutActivating);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFrameShape(QFrame::Box);
  setMargin(2);
  setAutoFillBackground(true);
  setBackgroundRole(QPalette::ToolTipBase);
  setForegroundRole(QPalette::ToolTipText);
}

void TMobileHint::ShowHint(const QPoint &globalPos, const QString &text) {
  if (text != this->text()) {
    setText(text);
    adjustSize();
  }
  // The hint sits 12 pixels right of and 16 below the point. On a screen, its right and bottom
  // edges are pulled back inside the available area.
  QPoint at = globalPos + QPoint(12, 16);
  if (const QScreen *screen = QGuiApplication::screenAt(globalPos)) {
    const QRect area = screen->availableGeometry();
    at.setX(std::min(at.x(), area.right() - width()));
    at.setY(std::min(at.y(), area.bottom() - height()));
  }
  move(at);
  if (!isVisible())
    show();
}

void TMobileHint::HideHint() {
  hide();
}

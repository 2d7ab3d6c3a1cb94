/*
 * Paints a sunken frame filled with one colour; SetColor repaints only on a real change.
 */
#include "widgets/ColorBar.h"

#include <QPainter>

TColorBar::TColorBar(QWidget *parent) : QFrame(parent) {
  setFrameStyle(QFrame::Panel | QFrame::Sunken);
  setMinimumSize(16, 8);
}

void TColorBar::SetColor(const QColor &color) {
  if (color == color_)
    return;
  color_ = color;
  update();
}

void TColorBar::paintEvent(QPaintEvent *event) {
  QPainter p(this);
  // The fill comes first so that the base paint draws the frame over it.
  p.fillRect(contentsRect(), color_);
  p.end();
  QFrame::paintEvent(event);
}

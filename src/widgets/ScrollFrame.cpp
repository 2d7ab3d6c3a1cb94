/*
 * Shows one view in a sunken scroll area with a dark background. The view keeps its own size
 * because widget resizing is off, so larger views scroll.
 */
#include "widgets/ScrollFrame.h"

#include <QScrollBar>

TScrollFrame::TScrollFrame(QWidget *parent) : QScrollArea(parent) {
  setFrameShape(QFrame::StyledPanel);
  setFrameShadow(QFrame::Sunken);
  setAlignment(Qt::AlignCenter);
  setWidgetResizable(false);
  setBackgroundRole(QPalette::Dark);
}

void TScrollFrame::SetView(QWidget *view) {
  setWidget(view);
}

void TScrollFrame::ScrollTo(int x, int y) {
  horizontalScrollBar()->setValue(x);
  verticalScrollBar()->setValue(y);
}

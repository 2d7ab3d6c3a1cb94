/*
 * A sunken frame holding a label that acts as a button: it takes the focus and emits clicked on a
 * left release inside it or on Space or Return.
 */
#include "widgets/DashBox.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>

TDashBox::TDashBox(QWidget *parent) : QFrame(parent), label_(new QLabel(this)) {
  setFrameStyle(QFrame::Panel | QFrame::Sunken);
  setFocusPolicy(Qt::StrongFocus);
  setCursor(Qt::PointingHandCursor);
  auto *layout = new QHBoxLayout(this);
  layout->setContentsMargins(4, 2, 4, 2);
  layout->addWidget(label_);
  label_->setTextInteractionFlags(Qt::NoTextInteraction);
}

void TDashBox::SetText(const QString &text) { label_->setText(text); }
QString TDashBox::Text() const { return label_->text(); }

void TDashBox::mouseReleaseEvent(QMouseEvent *event) {
  // A release only counts inside the box, so dragging off before releasing cancels the click.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
    emit clicked();
  QFrame::mouseReleaseEvent(event);
}

void TDashBox::keyPressEvent(QKeyEvent *event) {
  // Space and Return are consumed as clicks; all other keys go on to the frame.
  if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return) {
    emit clicked();
    return;
  }
  QFrame::keyPressEvent(event);
}

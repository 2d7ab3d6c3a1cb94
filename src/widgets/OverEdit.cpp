#include "widgets/OverEdit.h"

#include "widgets/ZylBase.h"

TOverEdit::TOverEdit(QWidget *parent) : QLineEdit(parent) {
  connect(this, &QLineEdit::textChanged, this, [this] { Clip(); });
}

void TOverEdit::Clip() {
  if (maxBytes_ <= 0 || SjisLength(text()) <= maxBytes_) {
    last_ = text();
    return;
  }
  // Drop characters from the end until it fits again.
  QString t = text();
  while (!t.isEmpty() && SjisLength(t) > maxBytes_)
    t.chop(1);
  const QSignalBlocker block(this);
  setText(t);
  last_ = t;
}

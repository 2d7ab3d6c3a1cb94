/*
 * A spin box that keeps a stored value apart from the value it shows. loading_ marks
 * program-driven changes so that only other changes set edited_.
 */
#include "widgets/DialEdit.h"

#include <algorithm>

#include "widgets/ZylBase.h"

TDialEdit::TDialEdit(QWidget *parent) : QSpinBox(parent) {
  setFont(ZylFont());
  setAccelerated(true);
  setKeyboardTracking(true);
  connect(this, &QSpinBox::valueChanged, this, [this](int v) {
    if (loading_)
      return;
    edited_ = true;
    stored_ = v;
    emit ValueEdited(v);
  });
}

void TDialEdit::SetBounds(int minValue, int maxValue) {
  if (maxValue < minValue)
    maxValue = minValue;
  loading_ = true;
  setRange(minValue, maxValue);
  // Only the shown value is clamped; for example, a stored 300 with bounds 0 to 255 shows 255,
  // while Value() still gives 300.
  setValue(std::clamp(stored_, minValue, maxValue));
  loading_ = false;
}

void TDialEdit::SetStoredValue(int stored) {
  loading_ = true;
  stored_ = stored;
  edited_ = false;
  setValue(std::clamp(stored, minimum(), maximum()));
  loading_ = false;
}

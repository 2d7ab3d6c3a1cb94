#pragma once
// The numeric edit with spin buttons and bounds used by every dialog.
//
// A value read from a file may lie outside the control's bounds. The control
// shows it clamped but keeps the stored value: Value() gives the stored value
// back until the user changes the number, so an untouched OK writes what came
// in.
#include <QSpinBox>

class TDialEdit : public QSpinBox {
  Q_OBJECT
public:
  explicit TDialEdit(QWidget *parent = nullptr);

  void SetBounds(int minValue, int maxValue);
  // Shows a stored value (clamped for display) and forgets earlier edits.
  void SetStoredValue(int stored);
  // The stored value while untouched, else what the user set.
  int Value() const { return edited_ ? value() : stored_; }
  // True once the user (or the program through setValue) changed the number.
  bool Edited() const { return edited_; }

signals:
  // The user changed the number (never emitted by SetStoredValue).
  void ValueEdited(int value);

private:
  int stored_ = 0;
  bool edited_ = false;
  bool loading_ = false;
};

#pragma once
// The map shift dialog: a direction and a number of cells, at most the
// map's height for up and down and its width for left and right. Both are
// remembered for the next use while the program runs.
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include "widgets/ZylBase.h"

class TFormMapShift : public TFormZylBase {
  Q_OBJECT
public:
  explicit TFormMapShift(QWidget *parent = nullptr);
  void SetMapSize(int width, int height);
  // The shift the choice stands for: up (0, -n), left (-n, 0), right
  // (n, 0), down (0, n).
  void Delta(int &dx, int &dy) const;
  // The direction as its keypad digit: 8 up, 4 left, 6 right, 2 down.
  int Direction() const;
  void SetDirection(int keypad);

  QRadioButton *RadioUp, *RadioLeft, *RadioRight, *RadioDown;
  QSpinBox *EditAmount;
  QPushButton *ButtonOk, *ButtonCancel;

  void done(int result) override;

private:
  void UpdateLimit();
  int width_ = 20;
  int height_ = 15;
};

#pragma once
// The frame count dialog of the animation page.
#include <QPushButton>

#include "widgets/DialEdit.h"
#include "widgets/ZylBase.h"

class TFormEDAnimationFrameMax : public TFormZylBase {
  Q_OBJECT
public:
  explicit TFormEDAnimationFrameMax(QWidget *parent = nullptr);

  // Opens on count; true with the new count only when the user changed
  // the number and pressed OK (a count above the range stays otherwise).
  static bool Execute(QWidget *owner, int dx, int dy, int count, int &result);

  TDialEdit *DialEdit1;
  QPushButton *ButtonOk;
  QPushButton *ButtonCancel;
};

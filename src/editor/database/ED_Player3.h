#pragma once
// The curve generator: the values at levels 1 and 50 and the growth type
// (early at the left, late at the right).
#include <QPushButton>

#include "widgets/DialEdit.h"
#include "widgets/Slider.h"
#include "widgets/ZylBase.h"

class TFormEDPlayerParamGen : public TFormZylBase {
  Q_OBJECT
public:
  explicit TFormEDPlayerParamGen(QWidget *parent = nullptr);

  // Bounds of both value spins, then their values.
  void SetValues(int lo, int hi, int level1, int level50);
  int Level1() const { return DialEdit1->value(); }
  int Level50() const { return DialEdit2->value(); }
  int Growth() const { return TrackBar1->Position(); }

  TDialEdit *DialEdit1;
  TDialEdit *DialEdit2;
  TSlider *TrackBar1;
  QPushButton *ButtonOk;
  QPushButton *ButtonCancel;
};

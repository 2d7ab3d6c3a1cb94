#pragma once
// The frame operations dialog: copy a run of frames elsewhere, or clear
// it. Its values are remembered for the run.
#include <QPushButton>
#include <QRadioButton>

#include "data/database/ZD_AnimationEdit.h"
#include "widgets/DialEdit.h"
#include "widgets/ZylBase.h"

class TFormEDAnimationFrameTool : public TFormZylBase {
  Q_OBJECT
public:
  explicit TFormEDAnimationFrameTool(QWidget *parent = nullptr);

  static anim_edit::TFrameTool &Remembered();
  void Load(int frameCount);
  // The values as entered, first and last in order; also remembers them.
  anim_edit::TFrameTool Take();

  TDialEdit *DialFrom;
  TDialEdit *DialTo;
  QRadioButton *RadioCopy;
  QRadioButton *RadioClear;
  TDialEdit *DialDestination;
  QPushButton *ButtonOk;
  QPushButton *ButtonCancel;

private:
  int frameCount_ = 1;
};

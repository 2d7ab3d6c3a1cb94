#pragma once
// The frame interpolation dialog: which frames, which cells, which fields.
// Its values are remembered for the run.
#include <QCheckBox>
#include <QPushButton>

#include "data/database/ZD_AnimationEdit.h"
#include "widgets/DialEdit.h"
#include "widgets/ZylBase.h"

class TFormEDAnimationComplement : public TFormZylBase {
  Q_OBJECT
public:
  explicit TFormEDAnimationComplement(QWidget *parent = nullptr);

  static anim_edit::TComplement &Remembered();
  // Shows the remembered values for an animation of frameCount frames.
  void Load(int frameCount);
  // The values as entered; also remembers them.
  anim_edit::TComplement Take();

  TDialEdit *DialFrom;
  TDialEdit *DialTo;
  TDialEdit *DialCellFrom;
  TDialEdit *DialCellTo;
  QCheckBox *CheckPattern;
  QCheckBox *CheckPosition;
  QCheckBox *CheckTone;
  QPushButton *ButtonOk;
  QPushButton *ButtonCancel;

private:
  int frameCount_ = 1;
};

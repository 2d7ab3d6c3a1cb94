#pragma once
// The cell dialog of the animation page: pattern, zoom, transparency and
// tone of one cell, edited on a copy.
#include <QPushButton>

#include "data/database/ZD_Animation.h"
#include "editor/database/ED_AnimationShared.h"
#include "widgets/ZylBase.h"

class TFormEDAnimationCell : public TFormZylBase {
  Q_OBJECT
public:
  explicit TFormEDAnimationCell(QWidget *parent = nullptr);

  void SetCell(const TZylAnimationCellItem &cell);
  // Fields the user did not edit keep their stored values.
  void GetCell(TZylAnimationCellItem &cell) const;

  TDialEdit *DialPattern;
  TDialEdit *DialZoom;
  TDialEdit *DialTransparency;
  TAnimToneEdit *Tone;
  QPushButton *ButtonOk;
  QPushButton *ButtonCancel;

private:
  int32_t storedPattern_ = 0;
};

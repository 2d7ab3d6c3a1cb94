#pragma once
// The batch cell settings dialog: chosen fields of chosen cells in chosen
// frames take one value. Its values are remembered for the run.
#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <array>

#include "data/database/ZD_AnimationEdit.h"
#include "editor/database/ED_AnimationShared.h"
#include "widgets/ZylBase.h"

class TFormEDAnimationManyCell : public TFormZylBase {
  Q_OBJECT
public:
  explicit TFormEDAnimationManyCell(QWidget *parent = nullptr);

  static anim_edit::TManyCell &Remembered();
  void Load(int frameCount);
  // The values as entered; also remembers them.
  anim_edit::TManyCell Take();

  QListWidget *FrameList;
  std::array<QCheckBox *, 8> CheckCell{};
  QCheckBox *CheckPattern;
  QCheckBox *CheckZoom;
  QCheckBox *CheckTransparency;
  QCheckBox *CheckTone;
  TDialEdit *DialPattern;
  TDialEdit *DialZoom;
  TDialEdit *DialTransparency;
  TAnimToneEdit *Tone;
  QPushButton *ButtonOk;
  QPushButton *ButtonCancel;

private:
  void RefreshEnabled();
};

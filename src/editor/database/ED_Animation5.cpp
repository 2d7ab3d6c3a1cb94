/*
 * Builds the frame completion dialog, which picks a frame range, a cell range and the fields to
 * complete. Load fills the dials from the last choice, bounded by the current frame count, and
 * Take reads the choice back with each range in order and stores it as the next remembered one.
 * Remembered holds that choice in one static shared by every instance.
 */
#include "editor/database/ED_Animation5.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

#include "editor/database/ED_AnimationShared.h"

anim_edit::TComplement &TFormEDAnimationComplement::Remembered() {
  static anim_edit::TComplement remembered;
  return remembered;
}

TFormEDAnimationComplement::TFormEDAnimationComplement(QWidget *parent) : TFormZylBase(parent) {
  setObjectName(QStringLiteral("FormEDAnimationComplement"));
  setWindowTitle(QStringLiteral("フレーム補完"));
  setFont(ZylFont());
  // Builds one titled group holding a from dial, a tilde and a to dial, each starting at 1..1, and
  // returns it for the layout.
  auto range = [this](const QString &caption, TDialEdit *&from, TDialEdit *&to,
                      const QString &name) {
    auto *group = new QGroupBox(caption, this);
    auto *row = new QHBoxLayout(group);
    from = MakeAnimDial(group, QStringLiteral("Dial%1From").arg(name), 1, 1);
    to = MakeAnimDial(group, QStringLiteral("Dial%1To").arg(name), 1, 1);
    row->addWidget(from);
    row->addWidget(new QLabel(QStringLiteral("～"), group));
    row->addWidget(to);
    return group;
  };
  QWidget *frames = range(QStringLiteral("フレーム"), DialFrom, DialTo, QString());
  DialFrom->setObjectName(QStringLiteral("DialFrom"));
  DialTo->setObjectName(QStringLiteral("DialTo"));
  QWidget *cells =
      range(QStringLiteral("セル番号"), DialCellFrom, DialCellTo, QStringLiteral("Cell"));
  // Cell numbers run 1..8 whatever the animation; the frame dials get their bounds in Load.
  DialCellFrom->SetBounds(1, 8);
  DialCellTo->SetBounds(1, 8);
  auto *fields = new QGroupBox(QStringLiteral("補完する項目"), this);
  auto *fieldLayout = new QVBoxLayout(fields);
  CheckPattern = new QCheckBox(QStringLiteral("パターン番号"), fields);
  CheckPattern->setObjectName(QStringLiteral("CheckPattern"));
  CheckPosition = new QCheckBox(QStringLiteral("位置・拡大率"), fields);
  CheckPosition->setObjectName(QStringLiteral("CheckPosition"));
  CheckTone = new QCheckBox(QStringLiteral("色調・透明度"), fields);
  CheckTone->setObjectName(QStringLiteral("CheckTone"));
  for (QCheckBox *check : {CheckPattern, CheckPosition, CheckTone})
    fieldLayout->addWidget(check);
  auto *layout = new QVBoxLayout(this);
  layout->addWidget(frames);
  layout->addWidget(cells);
  layout->addWidget(fields);
  layout->addWidget(MakeAnimOkCancel(this, ButtonOk, ButtonCancel));
}

void TFormEDAnimationComplement::Load(int frameCount) {
  // A frame count of zero or below is treated as one frame, so the dial bounds stay valid.
  frameCount_ = std::max(frameCount, 1);
  const anim_edit::TComplement &r = Remembered();
  DialFrom->SetBounds(1, frameCount_);
  DialTo->SetBounds(1, frameCount_);
  // Remembered frames go through anim_edit::ResolveFrame against the current count, while
  // remembered cells are only clamped to 1..8.
  DialFrom->SetStoredValue(anim_edit::ResolveFrame(r.FirstFrame, frameCount_));
  DialTo->SetStoredValue(anim_edit::ResolveFrame(r.LastFrame, frameCount_));
  DialCellFrom->SetStoredValue(std::clamp(r.FirstCell, 1, 8));
  DialCellTo->SetStoredValue(std::clamp(r.LastCell, 1, 8));
  CheckPattern->setChecked(r.Pattern);
  CheckPosition->setChecked(r.Position);
  CheckTone->setChecked(r.Tone);
}

anim_edit::TComplement TFormEDAnimationComplement::Take() {
  anim_edit::TComplement c;
  // Reversed ranges are swapped, so a choice from 5 to 2 becomes frames 2..5.
  c.FirstFrame = std::min(DialFrom->Value(), DialTo->Value());
  c.LastFrame = std::max(DialFrom->Value(), DialTo->Value());
  c.FirstCell = std::min(DialCellFrom->Value(), DialCellTo->Value());
  c.LastCell = std::max(DialCellFrom->Value(), DialCellTo->Value());
  c.Pattern = CheckPattern->isChecked();
  c.Position = CheckPosition->isChecked();
  c.Tone = CheckTone->isChecked();
  anim_edit::TComplement remembered = c;
  // A range reaching the last frame is remembered as kLastFrame rather than its number: 3..10 of
  // 10 frames is remembered as 3..kLastFrame, while the returned c keeps 10.
  if (remembered.LastFrame >= frameCount_)
    remembered.LastFrame = anim_edit::kLastFrame;
  Remembered() = remembered;
  return c;
}

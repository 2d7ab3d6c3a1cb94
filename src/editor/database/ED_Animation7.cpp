/*
 * The frame operations dialog: a frame range, a choice between copy and clear, and a copy
 * destination. Load limits all three numeric fields to 1..frameCount and shows the remembered
 * values after passing them through ResolveFrame. Take returns the range in order and remembers
 * it. A range reaching the last frame is remembered as kLastFrame rather than as a number. The
 * remembered struct is a function-static shared by every instance.
 */
#include "editor/database/ED_Animation7.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

#include "editor/database/ED_AnimationShared.h"

anim_edit::TFrameTool &TFormEDAnimationFrameTool::Remembered() {
  static anim_edit::TFrameTool remembered;
  return remembered;
}

TFormEDAnimationFrameTool::TFormEDAnimationFrameTool(QWidget *parent) : TFormZylBase(parent) {
  setObjectName(QStringLiteral("FormEDAnimationFrameTool"));
  setWindowTitle(QStringLiteral("フレーム操作"));
  setFont(ZylFont());
  auto *framesGroup = new QGroupBox(QStringLiteral("フレーム"), this);
  auto *frames = new QHBoxLayout(framesGroup);
  // These 1..1 bounds are replaced in Load once the frame count is known.
  DialFrom = MakeAnimDial(framesGroup, QStringLiteral("DialFrom"), 1, 1);
  DialTo = MakeAnimDial(framesGroup, QStringLiteral("DialTo"), 1, 1);
  frames->addWidget(DialFrom);
  frames->addWidget(new QLabel(QStringLiteral("～"), framesGroup));
  frames->addWidget(DialTo);

  auto *opGroup = new QGroupBox(QStringLiteral("操作内容"), this);
  auto *ops = new QGridLayout(opGroup);
  RadioCopy = new QRadioButton(QStringLiteral("コピー"), opGroup);
  RadioCopy->setObjectName(QStringLiteral("RadioCopy"));
  RadioClear = new QRadioButton(QStringLiteral("クリア"), opGroup);
  RadioClear->setObjectName(QStringLiteral("RadioClear"));
  DialDestination = MakeAnimDial(opGroup, QStringLiteral("DialDestination"), 1, 1);
  ops->addWidget(RadioCopy, 0, 0);
  ops->addWidget(new QLabel(QStringLiteral("コピー先"), opGroup), 0, 1);
  ops->addWidget(DialDestination, 0, 2);
  ops->addWidget(RadioClear, 1, 0);
  // toggled fires on both check and uncheck, so choosing Clear disables the destination field and
  // choosing Copy enables it again.
  connect(RadioCopy, &QRadioButton::toggled, DialDestination, &QWidget::setEnabled);

  auto *layout = new QVBoxLayout(this);
  layout->addWidget(framesGroup);
  layout->addWidget(opGroup);
  layout->addWidget(MakeAnimOkCancel(this, ButtonOk, ButtonCancel));
}

void TFormEDAnimationFrameTool::Load(int frameCount) {
  // Kept at least 1, so SetBounds(1, frameCount_) is never given a maximum below its minimum, even
  // for an empty animation.
  frameCount_ = std::max(frameCount, 1);
  const anim_edit::TFrameTool &r = Remembered();
  for (TDialEdit *dial : {DialFrom, DialTo, DialDestination})
    dial->SetBounds(1, frameCount_);
  DialFrom->SetStoredValue(anim_edit::ResolveFrame(r.FirstFrame, frameCount_));
  DialTo->SetStoredValue(anim_edit::ResolveFrame(r.LastFrame, frameCount_));
  DialDestination->SetStoredValue(anim_edit::ResolveFrame(r.Destination, frameCount_));
  // Any operation other than opCopy is shown as Clear.
  const bool copy = r.Operation == anim_edit::TFrameTool::opCopy;
  RadioCopy->setChecked(copy);
  RadioClear->setChecked(!copy);
  // Set directly because setChecked emits no toggled signal when the button's state does not
  // change.
  DialDestination->setEnabled(copy);
}

anim_edit::TFrameTool TFormEDAnimationFrameTool::Take() {
  anim_edit::TFrameTool t;
  // A reversed range is put in order: From 8 and To 3 give FirstFrame 3 and LastFrame 8.
  t.FirstFrame = std::min(DialFrom->Value(), DialTo->Value());
  t.LastFrame = std::max(DialFrom->Value(), DialTo->Value());
  t.Destination = DialDestination->Value();
  t.Operation =
      RadioClear->isChecked() ? anim_edit::TFrameTool::opClear : anim_edit::TFrameTool::opCopy;
  // Only the remembered copy gets kLastFrame. With 20 frames and a range of 5..20, the caller
  // receives LastFrame 20 while Remembered stores kLastFrame.
  anim_edit::TFrameTool remembered = t;
  if (remembered.LastFrame >= frameCount_)
    remembered.LastFrame = anim_edit::kLastFrame;
  Remembered() = remembered;
  return t;
}

/*
 * Runs the frame count dialog: Execute builds it modally on the current count, places it near the
 * owner, and hands back the dial's value only after OK with an edited dial.
 */
#include "editor/database/ED_Animation2.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "data/database/ZD_Animation.h"
#include "editor/database/ED_AnimationShared.h"

TFormEDAnimationFrameMax::TFormEDAnimationFrameMax(QWidget *parent) : TFormZylBase(parent) {
  setObjectName(QStringLiteral("FormEDAnimationFrameMax"));
  setWindowTitle(QStringLiteral("フレーム数"));
  setFont(ZylFont());
  auto *group = new QGroupBox(QStringLiteral("フレーム数"), this);
  DialEdit1 = MakeAnimDial(group, QStringLiteral("DialEdit1"), 1, TZylAnimationItem::kMaxFrames);
  (new QHBoxLayout(group))->addWidget(DialEdit1);
  auto *layout = new QVBoxLayout(this);
  layout->addWidget(group);
  layout->addWidget(MakeAnimOkCancel(this, ButtonOk, ButtonCancel));
  setFixedWidth(220);
}

bool TFormEDAnimationFrameMax::Execute(QWidget *owner, int dx, int dy, int count, int &result) {
  TFormEDAnimationFrameMax dialog(owner);
  dialog.DialEdit1->SetStoredValue(count);
  dialog.adjustSize();
  PlaceNearOwner(&dialog, dx, dy);
  // Cancel and an untouched dial both return false, and result is then left as the caller passed
  // it.
  if (dialog.exec() != QDialog::Accepted || !dialog.DialEdit1->Edited())
    return false;
  result = dialog.DialEdit1->Value();
  return true;
}

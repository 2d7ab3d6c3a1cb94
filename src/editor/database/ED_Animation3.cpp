/*
 * Builds the timing dialog and moves one timing through it. SetTiming copies a stored timing into
 * the widgets and a private sound copy, and GetTiming writes the widget values and that copy back.
 * The sound is chosen through the replaceable PickSound callback. The scope buttons and flash
 * dials drive RefreshFlash, which enables the flash controls and colours the sample.
 * RememberedFrame keeps one frame number shared by every dialog instance.
 */
#include "editor/database/ED_Animation3.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QVBoxLayout>
#include <algorithm>

#include "editor/database/ED_AnimationShared.h"
#include "project/forms/SelSound.h"

// A function-local static, so the value starts at 1 on first use and outlives each dialog.
int32_t &TFormEDAnimationTiming::RememberedFrame() {
  static int32_t frame = 1;
  return frame;
}

TFormEDAnimationTiming::TFormEDAnimationTiming(QWidget *parent) : TFormZylBase(parent) {
  setObjectName(QStringLiteral("FormEDAnimationTiming"));
  setWindowTitle(QStringLiteral("効果音とフラッシュのタイミング"));
  setFont(ZylFont());
  // The default picker runs the sound selector modally on the given sound and writes the choice
  // into it only on OK; on false the sound is untouched.
  PickSound = [this](TZylSound &sound) {
    TFormSelSound selector(this);
    selector.SetSound(sound);
    CenterOnOwner(&selector);
    if (selector.exec() != QDialog::Accepted)
      return false;
    sound.Assign(selector.Sound());
    return true;
  };

  auto *frameGroup = new QGroupBox(QStringLiteral("フレーム"), this);
  // The 1..1 range is widened by SetTiming to the animation's frame count.
  DialFrame = MakeAnimDial(frameGroup, QStringLiteral("DialFrame"), 1, 1);
  (new QHBoxLayout(frameGroup))->addWidget(DialFrame);

  auto *soundGroup = new QGroupBox(QStringLiteral("効果音"), this);
  DashSound = new TDashBox(soundGroup);
  DashSound->setObjectName(QStringLiteral("DashSound"));
  (new QHBoxLayout(soundGroup))->addWidget(DashSound);
  connect(DashSound, &TDashBox::clicked, this, [this] {
    // The picker works on a copy, so sound_ changes only when it reports true.
    TZylSound sound;
    sound.Assign(sound_);
    if (PickSound && PickSound(sound)) {
      sound_.Assign(sound);
      // A sound whose name equals kOffName is shown as a blank box.
      DashSound->SetText(sound_.Name == kOffName ? QString() : FromSjis(sound_.Name));
    }
  });

  auto *scopeGroup = new QGroupBox(QStringLiteral("範囲"), this);
  auto *scopeLayout = new QHBoxLayout(scopeGroup);
  auto *scopeButtons = new QButtonGroup(this);
  const QString scopes[] = {QStringLiteral("なし"), QStringLiteral("対象"), QStringLiteral("画面")};
  for (int k = 0; k < 3; ++k) {
    RadioScope[static_cast<size_t>(k)] = new QRadioButton(scopes[k], scopeGroup);
    RadioScope[static_cast<size_t>(k)]->setObjectName(QStringLiteral("RadioScope%1").arg(k));
    scopeButtons->addButton(RadioScope[static_cast<size_t>(k)], k);
    scopeLayout->addWidget(RadioScope[static_cast<size_t>(k)]);
  }
  // The button id is the scope number 0, 1 or 2, the same index as in RadioScope.
  connect(scopeButtons, &QButtonGroup::idClicked, this, [this](int id) {
    scope_ = static_cast<uint8_t>(id);
    RefreshFlash();
  });

  auto *flashGroup = new QGroupBox(QStringLiteral("フラッシュ"), this);
  auto *flashGrid = new QGridLayout(flashGroup);
  const QString captions[] = {QStringLiteral("赤(R)"), QStringLiteral("緑(G)"),
                              QStringLiteral("青(B)"), QStringLiteral("強さ(V)")};
  for (int k = 0; k < 4; ++k) {
    const auto i = static_cast<size_t>(k);
    flashGrid->addWidget(new QLabel(captions[k], flashGroup), k, 0);
    SliderFlash[i] = new TSlider(flashGroup);
    SliderFlash[i]->setObjectName(QStringLiteral("SliderFlash%1").arg(k));
    SliderFlash[i]->SetRange(0, 31);
    flashGrid->addWidget(SliderFlash[i], k, 1);
    DialFlash[i] = MakeAnimDial(flashGroup, QStringLiteral("DialFlash%1").arg(k), 0, 31);
    flashGrid->addWidget(DialFlash[i], k, 2);
    connect(SliderFlash[i], &TSlider::PositionEdited, this,
            [this, i](int position) { DialFlash[i]->setValue(position); });
    connect(DialFlash[i], &TDialEdit::ValueEdited, this, [this, i](int value) {
      SliderFlash[i]->SetPosition(value);
      RefreshFlash();
    });
  }
  Sample = new TColorBar(flashGroup);
  Sample->setObjectName(QStringLiteral("Sample"));
  Sample->setFixedSize(48, 48);
  flashGrid->addWidget(Sample, 0, 3, 4, 1);

  auto *layout = new QVBoxLayout(this);
  auto *top = new QHBoxLayout;
  top->addWidget(frameGroup);
  top->addWidget(soundGroup, 1);
  layout->addLayout(top);
  layout->addWidget(scopeGroup);
  layout->addWidget(flashGroup);
  layout->addWidget(MakeAnimOkCancel(this, ButtonOk, ButtonCancel));
}

void TFormEDAnimationTiming::SetTiming(const TZylAnimationTimingItem &timing, int frameCount) {
  // A frame count of 0 or less still gives a bound of 1, so the dial always has a valid range.
  DialFrame->SetBounds(1, std::max(frameCount, 1));
  DialFrame->SetStoredValue(timing.Frame);
  sound_.Assign(timing.Sound);
  DashSound->SetText(sound_.Name == kOffName ? QString() : FromSjis(sound_.Name));
  scope_ = timing.FlashScope;
  for (size_t k = 0; k < RadioScope.size(); ++k)
    RadioScope[k]->setChecked(k == scope_);
  const int32_t values[] = {timing.FlashRed, timing.FlashGreen, timing.FlashBlue,
                            timing.FlashStrength};
  for (size_t k = 0; k < 4; ++k) {
    DialFlash[k]->SetStoredValue(values[k]);
    SliderFlash[k]->SetPosition(values[k]);
  }
  RefreshFlash();
}

void TFormEDAnimationTiming::GetTiming(TZylAnimationTimingItem &timing) const {
  timing.Frame = DialFrame->Value();
  timing.Sound.Assign(sound_);
  timing.FlashScope = scope_;
  timing.FlashRed = DialFlash[0]->Value();
  timing.FlashGreen = DialFlash[1]->Value();
  timing.FlashBlue = DialFlash[2]->Value();
  timing.FlashStrength = DialFlash[3]->Value();
}

void TFormEDAnimationTiming::RefreshFlash() {
  // Scope 0 turns the flash off: the controls are disabled and the sample takes the window colour.
  const bool on = scope_ != 0;
  for (size_t k = 0; k < 4; ++k) {
    SliderFlash[k]->setEnabled(on);
    DialFlash[k]->setEnabled(on);
  }
  if (!on) {
    Sample->SetColor(palette().color(QPalette::Window));
    return;
  }
  // Each 0..31 value is scaled by 8 into a 0..248 channel; red 31, green 16, blue 0 gives the
  // colour (248, 128, 0). Strength does not affect the sample.
  auto channel = [this](size_t k) { return std::clamp(DialFlash[k]->Value(), 0, 31) * 8; };
  Sample->SetColor(QColor(channel(0), channel(1), channel(2)));
}

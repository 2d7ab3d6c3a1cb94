/*
 * A monster graphic selector that adds a hue slider under the image preview. The slider and SetHue
 * write hue_. PrepareSheet reads hue_ and rotates the loaded sheet's palette before it is shown,
 * and a user's pick of another image resets the hue to 0.
 */
#include "project/forms/SelMonster.h"

#include <QGroupBox>

TFormSelMonster::TFormSelMonster(QWidget *parent)
    : TFormSelImageBase(parent, QStringLiteral("敵キャラグラフィック"), "Monster", 320, 240,
                        pmCentre) {
  auto *group = new QGroupBox(QStringLiteral("色相"), this);
  SliderHue = new TSlider(group);
  SliderHue->setObjectName("SliderHue");
  SliderHue->SetRange(0, 36);
  SliderHue->SetCaptions(QStringLiteral("-180"), QStringLiteral("0"), QStringLiteral("180"));
  auto *layout = new QVBoxLayout(group);
  layout->addWidget(SliderHue);
  // count() - 1 inserts the group above the column's last item.
  PreviewColumn->insertWidget(PreviewColumn->count() - 1, group);
  SliderHue->SetPosition(HuePosition(0));
  connect(SliderHue, &TSlider::PositionEdited, this, [this](int p) {
    // Position 18 gives hue 0 and position 0 gives 180. Position 36 gives 540 mod 360, which is
    // also 180.
    hue_ = (p * 10 + 180) % 360;
    // false, so NameChanged does not reset the hue that was just set.
    NameChanged(false); // reload with the new hue
  });
}

// For example, hue -190 gives (-10 + 360) mod 360 = 350, which is position 35. Position 35 maps
// back to 170, the same hue.
int TFormSelMonster::HuePosition(int hue) {
  // 64-bit and a non-negative remainder: any stored number shows somewhere.
  const int64_t h = ((int64_t(hue) + 180) % 360 + 360) % 360;
  // Truncation drops the units digit: hue 5 gives 185, which is position 18.
  return static_cast<int>(h / 10);
}

void TFormSelMonster::SetHue(int hue) {
  hue_ = hue;
  SliderHue->SetPosition(HuePosition(hue));
}

void TFormSelMonster::NameChanged(bool byUser) {
  if (byUser) {
    hue_ = 0;
    SliderHue->SetPosition(18);
  }
  TFormSelImageBase::NameChanged(byUser);
}

void TFormSelMonster::PrepareSheet() {
  // A hue of -90 becomes 270. Hue 0 or an empty sheet leaves the palette untouched.
  const int64_t h = ((int64_t(hue_) % 360) + 360) % 360;
  if (h != 0 && Sheet().Width() > 0) {
    Sheet().RotateHue(static_cast<int32_t>(h));
    Sheet().UpdateColorTable();
  }
}

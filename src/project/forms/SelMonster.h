#pragma once
// The monster graphic selector: the image centred on its transparent
// colour with its palette hue-rotated, and a hue slider 0..36 (hue =
// (position × 10 + 180) mod 360). Opening keeps the stored hue, even one
// outside 0..350, until the user moves the slider; picking another image
// resets the slider to 18 (hue 0).
#include "project/forms/SelImageBase.h"
#include "widgets/Slider.h"

class TFormSelMonster : public TFormSelImageBase {
  Q_OBJECT
public:
  explicit TFormSelMonster(QWidget *parent = nullptr);

  void SetHue(int hue);
  int Hue() const { return hue_; }
  // The slider position that shows a hue.
  static int HuePosition(int hue);

  TSlider *SliderHue;

protected:
  void NameChanged(bool byUser) override;
  void PrepareSheet() override;

private:
  int hue_ = 0;
};

#pragma once
// The sound selector: the Sound folder with "(OFF)" in front, volume, tempo
// and balance sliders stored in the record only, play and stop.
#include <QPushButton>

#include "data/database/ZD_System.h"
#include "project/forms/SelMaterialBase.h"
#include "widgets/Slider.h"

class TFormSelSound : public TFormSelMaterialBase {
  Q_OBJECT
public:
  explicit TFormSelSound(QWidget *parent = nullptr);

  void SetSound(const TZylSound &sound);
  const TZylSound &Sound();

  void Play();
  void Stop();

  TSlider *SliderVolume;
  TSlider *SliderTempo;
  TSlider *SliderBalance;
  QPushButton *ButtonPlay;
  QPushButton *ButtonStop;

protected:
  void showEvent(QShowEvent *event) override;
  void ListActivated() override;
  void NameChanged(bool byUser) override;

private:
  TZylSound sound_;
};

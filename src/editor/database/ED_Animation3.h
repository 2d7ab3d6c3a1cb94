#pragma once
// The timing dialog of the animation page: the frame, the sound effect and
// the flash of one timing, edited on a copy.
#include <QPushButton>
#include <QRadioButton>
#include <array>

#include "data/database/ZD_Animation.h"
#include "widgets/ColorBar.h"
#include "widgets/DashBox.h"
#include "widgets/DialEdit.h"
#include "widgets/Slider.h"
#include "widgets/ZylBase.h"

class TFormEDAnimationTiming : public TFormZylBase {
  Q_OBJECT
public:
  explicit TFormEDAnimationTiming(QWidget *parent = nullptr);

  // Shows the timing; frames run 1..frameCount.
  void SetTiming(const TZylAnimationTimingItem &timing, int frameCount);
  // The shown timing with the user's changes (unedited fields as stored).
  void GetTiming(TZylAnimationTimingItem &timing) const;

  // The frame of the last timing edited or added, for the next new one.
  static int32_t &RememberedFrame();

  TDialEdit *DialFrame;
  TDashBox *DashSound;
  std::array<QRadioButton *, 3> RadioScope{};
  std::array<TSlider *, 4> SliderFlash{};
  std::array<TDialEdit *, 4> DialFlash{};
  TColorBar *Sample;
  QPushButton *ButtonOk;
  QPushButton *ButtonCancel;

  // Opens the sound selector (tests replace it).
  std::function<bool(TZylSound &)> PickSound;

private:
  void RefreshFlash();

  TZylSound sound_;
  uint8_t scope_ = 0;
};

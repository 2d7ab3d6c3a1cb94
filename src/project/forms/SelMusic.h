#pragma once
// The music selector: the Music folder with "(OFF)" in front, four sliders
// (fade-in, volume, tempo, balance) and play / stop. Playing makes the
// run-wide current music a copy of the record; slider moves reach the
// audio layer and the current music only while the music shown is the one
// playing (another music keeps its own values). Stop with
// Shift only fades out and leaves the current music as it was. Closing
// does not stop the music.
//
// Stand-alone (the main window's music command) hides OK: the selector is
// a player.
#include <QPushButton>

#include "data/database/ZD_System.h"
#include "project/forms/SelMaterialBase.h"
#include "widgets/Slider.h"

class TFormSelMusic : public TFormSelMaterialBase {
  Q_OBJECT
public:
  explicit TFormSelMusic(QWidget *parent = nullptr, bool standAlone = false);

  // The record starts as the current music; the caller assigns its own.
  void SetMusic(const TZylMusic &music);
  // The record with the chosen name.
  const TZylMusic &Music();
  bool Playing() const { return playing_; }

  void Play();
  // shift: fade out only.
  void Stop(bool shift);

  TSlider *SliderFadeIn;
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
  void LoadSliders();

  TZylMusic music_;
  bool playing_ = false;
};

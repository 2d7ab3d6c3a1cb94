#pragma once
// "その他の表示属性": the tone and the special effect of a picture, and the
// base of the two picture dialogs that open it from a click field.
#include <array>

#include "editor/EvCmdGroups.h"

class TEvColourSample;

class TFormEvPictureEx : public TFormZylBase {
  Q_OBJECT
public:
  explicit TFormEvPictureEx(QWidget *parent = nullptr);

  // In and, after OK, out: red, green, blue, saturation; the effect (none,
  // rotation, wave) with the rotation speed and the wave strength. Values
  // outside the controls' ranges come back unchanged unless edited.
  std::array<int32_t, 4> Tone{100, 100, 100, 100};
  int32_t Effect = 0;
  int32_t Rotation = 5;
  int32_t Wave = 5;

  // Shows the values; true on OK.
  bool Execute();
  // Fills the controls from the values (Execute does it).
  void Load();

  std::array<TSlider *, 4> SliderTone{};
  std::array<TDialEdit *, 4> EditTone{};
  QCheckBox *CheckRotation, *CheckWave;
  TSlider *SliderRotation, *SliderWave;
  TDialEdit *EditRotation, *EditWave;
  TEvColourSample *Sample;
  QPushButton *ButtonOk, *ButtonCancel, *ButtonHelp;

private:
  void UpdateState();
  void Store();
  bool loading_ = false;
};

// The picture display and move dialogs: the attributes click field.
class TFormEvCmdPictureBase : public TFormEvCmdGroupsBase {
  Q_OBJECT
public:
  using TFormEvCmdGroupsBase::TFormEvCmdGroupsBase;
  TEvClickField *AttributesField = nullptr;
  // Opens the attributes window on the working values and takes its values
  // on OK.
  void EditAttributes();

protected:
  QGroupBox *AttributesGroup(QBoxLayout *into = nullptr);
};

#pragma once
// The condition page. Condition 1 is the game's incapacitation: most of
// its fields are locked. Colours are samples of the system graphic.
#include <QCheckBox>
#include <QColor>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <vector>

#include "data/database/ZD_Status.h"
#include "editor/database/DataBaseBase.h"
#include "widgets/ColorPicker.h"

class TOrvaneSheet;

// The twenty text colours of a system graphic: the pixels at (16 i, 56)
// for i = 0..9, then at (16 i, 72). A pixel outside the image is black.
std::vector<QColor> SystemTextColors(const TOrvaneSheet &sheet);

class TFormEDStatus : public TFormDataBaseBase {
  Q_OBJECT
public:
  explicit TFormEDStatus(QWidget *parent = nullptr);

  TZylStatusItem *Record() const { return static_cast<TZylStatusItem *>(CurrentRecord()); }
  void RefreshPage() override;

  TOverEdit *EditName;
  QRadioButton *RadioType[2];
  TColorPicker *ColorPicker1;
  TDialEdit *DialPriority;
  QGroupBox *GroupRestriction;
  QRadioButton *RadioRestriction[4];
  TDialEdit *DialIncidence[5];
  TDialEdit *DialMinTurns;
  TDialEdit *DialNaturalRecovery;
  TDialEdit *DialRecoveryByDamage;
  QCheckBox *CheckHalves[4];
  TDialEdit *DialHitRate;
  QCheckBox *CheckSealPhysical;
  TDialEdit *DialPhysicalLimit;
  QCheckBox *CheckSealSpirit;
  TDialEdit *DialSpiritLimit;
  // Ally, enemy, already, own turn, healed.
  TOverEdit *EditMessage[5];
  QLabel *LabelMessage[5];
  QLabel *PlaceMessage[5];
  // HP battle percent and points, HP map steps and points, then MP.
  TDialEdit *DialDrain[8];
  QGroupBox *GroupDrain[4];

private:
  std::vector<QWidget *> locked_; // disabled for condition 1
};

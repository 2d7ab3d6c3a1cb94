#pragma once
// The item page: every item holds every field; its type decides which
// groups show. The two condition lists (equipment and medicine) edit the
// same flags, the two skill choices (book and special) the same skill.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <functional>

#include "data/database/ZD_Item.h"
#include "editor/database/DataBaseBase.h"
#include "editor/database/SkillItemShared.h"
#include "widgets/DashBox.h"
#include "widgets/MarkListBox.h"

class TFormEDItem : public TFormDataBaseBase {
  Q_OBJECT
public:
  explicit TFormEDItem(QWidget *parent = nullptr);

  TZylItemItem *Record() const { return static_cast<TZylItemItem *>(CurrentRecord()); }
  void RefreshPage() override;
  void ChooseSwitch();

  // The switch selector; tests replace it. false on Cancel; namesChanged
  // also after Cancel.
  std::function<bool(int32_t &id, bool &namesChanged)> PickSwitch;

  TOverEdit *OverEdit1, *OverEdit2;
  QComboBox *ComboBox1; // type
  TDialEdit *DialPrice;
  QComboBox *ComboBox2;       // uses
  TMarkListBox *MarkListBox1; // actors
  TMarkListBox *MarkListBox2; // attributes
  TMarkListBox *MarkListBox3; // conditions of equipment
  TMarkListBox *MarkListBox4; // conditions of medicine
  TDialEdit *DialParam[4];    // attack, defense, spirit, agility change
  QComboBox *ComboBox4;       // weapon animation
  TAnimationPreview *AnimationArea;
  QCheckBox *CheckWeapon[4]; // first strike, twice, all, ignore evasion
  QRadioButton *RadioHands[2];
  TDialEdit *DialWeaponMP, *DialHitRate, *DialCritical;
  QCheckBox *CheckArmor[4]; // prevent critical, evasion, half MP, no terrain damage
  TDialEdit *DialConditionRate;
  QLabel *LabelConditionRate;
  QRadioButton *RadioMedicineScope[2];
  TDialEdit *DialRecovery[4]; // HP percent, HP points, MP percent, MP points
  QCheckBox *CheckFieldOnly, *CheckDeadOnly;
  QComboBox *ComboBox5;   // skill learned from a book
  TDialEdit *DialGain[6]; // seeds
  QComboBox *ComboBox6;   // skill a special item invokes
  QRadioButton *RadioMessageMode[2];
  TDashBox *DashBox4; // switch
  QCheckBox *CheckInField, *CheckInBattle;

  QGroupBox *GroupUses, *GroupActors, *GroupParamChange, *GroupWeaponAnim, *GroupWeaponOptions,
      *GroupHands, *GroupWeaponValues, *GroupArmorOptions, *GroupAttributes, *GroupConditions,
      *GroupMedicine, *GroupBook, *GroupSeed, *GroupSpecial, *GroupSwitch;

protected:
  void LoadRecord() override;

private:
  TTableRows actors_, conditions_, attributes_;
};

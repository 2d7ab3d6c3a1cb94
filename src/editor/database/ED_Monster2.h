#pragma once
// The enemy action dialog "行動パターン": what the enemy does, under which
// condition, the switches it turns on or off afterwards, and its priority.
// It edits a copy; the caller takes Action() after OK.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "data/database/ZD_Monster.h"
#include "widgets/DialEdit.h"
#include "widgets/ZylBase.h"

class TDashBox;
class TZylDataBase;

class TFormEDMonsterAct : public TFormZylBase {
  Q_OBJECT
public:
  TFormEDMonsterAct(TZylDataBase &db, const TZylMonsterActItem &action, QWidget *parent = nullptr);

  const TZylMonsterActItem &Action() const { return act_; }
  // A switch selector applied renamed switches to the database.
  bool DataBaseChanged() const { return dbChanged_; }
  // OK: refused with a message while the condition range is invalid; on
  // success the action is remembered for the next new one.
  void Confirm();

  // The switch boxes: 0 condition, 1 on after, 2 off after.
  void ChooseSwitch(int box);

  QRadioButton *RadioButton1, *RadioButton2, *RadioButton3;
  QComboBox *ComboBoxBasic, *ComboBoxSkill, *ComboBoxMonster;
  QComboBox *ComboBoxCondition;
  QGroupBox *GroupCondition;
  TDashBox *DashBoxSwitch;
  QLabel *LabelSwitch;
  TDialEdit *DialEditA, *DialEditB;
  QLabel *LabelA, *LabelB;
  QCheckBox *CheckBoxOn, *CheckBoxOff;
  TDashBox *DashBoxOn, *DashBoxOff;
  TDialEdit *DialEditPriority;
  QPushButton *ButtonOk, *ButtonCancel, *ButtonHelp;

private:
  void ShowKind();
  void ShowCondition();
  void ShowSwitches();
  void KindChosen(int kind);

  TZylDataBase &db_;
  TZylMonsterActItem act_{0};
  std::vector<int32_t> skillIds_, monsterIds_;
  bool dbChanged_ = false;
  bool loading_ = false;
};

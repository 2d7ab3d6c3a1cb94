#pragma once
// The start-condition dialog "開始条件" of a battle event page. It edits a
// copy of the trigger; the caller takes Trigger() after OK.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <vector>

#include "data/database/ZD_MonGroup.h"
#include "widgets/DialEdit.h"
#include "widgets/ZylBase.h"

class TDashBox;
class TZylDataBase;

class TFormEDMonGroupBattleEventTrigger : public TFormZylBase {
  Q_OBJECT
public:
  TFormEDMonGroupBattleEventTrigger(TZylDataBase &db, const TZylMonGroupItem &troop,
                                    const TZylBattleEventTrigger &trigger,
                                    QWidget *parent = nullptr);

  const TZylBattleEventTrigger &Trigger() const { return trigger_; }
  // A selector applied renamed switches or variables to the database.
  bool DataBaseChanged() const { return dbChanged_; }
  // OK: refused with a message while an active range is upside down.
  void Confirm();
  // The boxes: 0 switch A, 1 switch B, 2 variable.
  void ChooseId(int box);

  // One per row: switch A, switch B, variable, turns, exhaustion, enemy HP,
  // actor HP (the condition bits in order).
  QCheckBox *CheckBox[7];
  TDashBox *DashBox[3];
  // Variable value, turn A and B, exhaustion, enemy HP, actor HP bounds.
  TDialEdit *DialVariable, *DialTurnA, *DialTurnB, *DialExhaustionFrom, *DialExhaustionTo,
      *DialMonsterFrom, *DialMonsterTo, *DialPlayerFrom, *DialPlayerTo;
  QComboBox *ComboBoxMonster, *ComboBoxPlayer;
  QPushButton *ButtonOk, *ButtonCancel, *ButtonHelp;

private:
  void ShowRows();

  TZylDataBase &db_;
  TZylBattleEventTrigger trigger_;
  std::vector<int32_t> playerIds_;
  // The controls and labels of each row, enabled by its check box.
  std::vector<QWidget *> rows_[7];
  bool dbChanged_ = false;
};

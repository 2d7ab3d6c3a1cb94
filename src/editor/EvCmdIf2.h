#pragma once
// "主人公の条件": the test of an actor in a conditional branch. It takes and
// returns the test and every test's own value, and the name (Shift-JIS).
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <array>

#include "widgets/DialEdit.h"
#include "widgets/ZylBase.h"

class TFormEvCmdIf2 : public TFormZylBase {
  Q_OBJECT
public:
  explicit TFormEvCmdIf2(QWidget *parent = nullptr);

  // In and, after OK, out. Values: level, HP, skill, item, condition (the
  // tests 2..6). Values a control cannot show come back unchanged unless
  // their control is edited.
  int32_t Test = 0;
  std::array<int32_t, 5> Values{1, 1, 1, 1, 1};
  std::string Name;

  bool Execute();
  void Load();

  std::array<QRadioButton *, 7> RadioTest{};
  QLineEdit *EditName;
  TDialEdit *EditLevel, *EditHp;
  QComboBox *ComboSkill, *ComboItem, *ComboCondition;
  QPushButton *ButtonOk, *ButtonCancel, *ButtonHelp;

private:
  void UpdateState();
  void Store();
  bool nameEdited_ = false;
  std::array<bool, 3> comboEdited_{};
  QString lastName_;
};

// The text of an actor test as the conditional branch shows it.
QString ActorTestText(int32_t test, int32_t value, const std::string &nameSjis);

#pragma once
// The learned-skill dialog: a level and one of the skills the actor's
// other entries do not use. OK stays disabled while no skill is chosen.
#include <QComboBox>
#include <QPushButton>
#include <vector>

#include "widgets/DialEdit.h"
#include "widgets/ZylBase.h"

class TZylPlayerLearning;
class TZylSkill;

class TFormEDPlayerLearning : public TFormZylBase {
  Q_OBJECT
public:
  explicit TFormEDPlayerLearning(QWidget *parent = nullptr);

  // Offers the skills for row of list (row == count adds an entry) and
  // shows level and skill.
  void Setup(const TZylPlayerLearning &list, const TZylSkill &skills, int row, int level,
             int skill);
  int Level() const { return DialEdit1->value(); }
  // 0 when nothing is chosen.
  int Skill() const;

  // The values chosen last, for the whole run (tests reset them).
  static int RememberedLevel();
  static int RememberedSkill();
  static void Remember(int level, int skill);

  TDialEdit *DialEdit1;
  QComboBox *ComboBox1;
  QPushButton *ButtonOk;
  QPushButton *ButtonCancel;

  void done(int result) override;

private:
  std::vector<int32_t> choices_;
};

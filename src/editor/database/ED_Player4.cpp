/*
 * Builds the learned-skill dialog: a level spin and a combo of the skills that may be chosen for
 * one row of an actor's learning list. Setup fills the combo from LearningSkillChoices and keeps
 * the matching IDs in choices_, so combo index i stands for choices_[i]. The level and skill of
 * the last close, accepted or not, go into file-level variables that outlive the dialog and are
 * read back through RememberedLevel and RememberedSkill.
 */
#include "editor/database/ED_Player4.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "core/Catalog.h"
#include "data/database/PlayerEdit.h"
#include "data/database/ZD_Skill.h"

namespace {
// Shared by every instance; both are 1 until a dialog has closed.
int gLevel = 1;
int gSkill = 1;
} // namespace

int TFormEDPlayerLearning::RememberedLevel() {
  return gLevel;
}
int TFormEDPlayerLearning::RememberedSkill() {
  return gSkill;
}
void TFormEDPlayerLearning::Remember(int level, int skill) {
  gLevel = level;
  gSkill = skill;
}

TFormEDPlayerLearning::TFormEDPlayerLearning(QWidget *parent) : TFormZylBase(parent) {
  setObjectName(QStringLiteral("FormEDPlayerLearning"));
  setWindowTitle(QStringLiteral("特殊技能"));
  setFont(ZylFont());
  auto *grid = new QGridLayout;
  grid->addWidget(new QLabel(QStringLiteral("レベル"), this), 0, 0);
  grid->addWidget(new QLabel(QStringLiteral("習得する特殊技能"), this), 0, 1);
  DialEdit1 = new TDialEdit(this);
  DialEdit1->setObjectName(QStringLiteral("DialEdit1"));
  DialEdit1->SetBounds(1, TZylPlayerItem::kCurveLevels);
  grid->addWidget(DialEdit1, 1, 0);
  ComboBox1 = new QComboBox(this);
  ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
  ComboBox1->setMinimumWidth(180);
  grid->addWidget(ComboBox1, 1, 1);

  auto *buttons = new QDialogButtonBox(this);
  ButtonOk = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
  ButtonOk->setObjectName(QStringLiteral("ButtonOk"));
  ButtonOk->setDefault(true);
  ButtonCancel = buttons->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole);
  ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
  // OK closes the dialog only when a skill with a positive ID is selected; otherwise the click is
  // ignored.
  connect(ButtonOk, &QPushButton::clicked, this, [this] {
    DialEdit1->interpretText();
    if (Skill() > 0)
      accept();
  });
  connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);

  auto *layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addWidget(buttons);
}

void TFormEDPlayerLearning::Setup(const TZylPlayerLearning &list, const TZylSkill &skills, int row,
                                  int level, int skill) {
  // row is passed on to decide which skills are offered. Each entry is labelled through
  // CatalogLabel with the skill's name, or an empty name when the ID has no skill item.
  choices_ = LearningSkillChoices(list, skills, row);
  ComboBox1->clear();
  for (int32_t id : choices_) {
    const TZylSkillItem *s = skills.FindItem(id);
    ComboBox1->addItem(FromSjis(CatalogLabel(id, s ? s->Name : std::string())));
  }
  DialEdit1->SetStoredValue(level);
  ComboBox1->setCurrentIndex(InitialSkillChoice(choices_, skill));
  // With an empty choice list the combo index is -1, Skill() is 0 and OK starts disabled.
  ButtonOk->setEnabled(Skill() > 0);
}

int TFormEDPlayerLearning::Skill() const {
  // A combo index of -1 (nothing selected) or one past choices_ yields 0.
  const int i = ComboBox1->currentIndex();
  return i >= 0 && i < static_cast<int>(choices_.size()) ? choices_[static_cast<size_t>(i)] : 0;
}

void TFormEDPlayerLearning::done(int result) {
  // Runs on every close, cancel included, so the next dialog can start from these values.
  Remember(DialEdit1->value(), Skill());
  TFormZylBase::done(result);
}

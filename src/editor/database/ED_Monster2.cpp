/*
 * Builds and runs the enemy action dialog. The constructor lays out four groups: what the enemy
 * does, the condition, the switches set after acting, and priority. It fills the three action
 * combos from a fixed text table and from the database's skill and monster tables, and keeps
 * parallel ID vectors so a combo row maps to a record ID. Every user edit writes straight into
 * act_, and the Show functions repaint the widgets from act_. Confirm checks the condition range,
 * remembers the action and accepts, after which the caller reads Action().
 */
#include "editor/database/ED_Monster2.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>

#include "data/database/MonsterEdit.h"
#include "data/database/ZD_DataBase.h"
#include "project/forms/SelSwitch.h"
#include "widgets/DashBox.h"

namespace {

// Row i of the basic combo is stored as act_.BasicAction = i, so these eight entries fix the valid
// range 0..7 that ShowKind enforces.
const char *const kBasicActions[8] = {"通常攻撃",   "連続攻撃", "防御する", "様子を見る",
                                      "力をためる", "自爆する", "逃げる",   "何もしない"};
// Indexed by act_.ConditionType. ShowCondition selects row type when type < 8 and uses entries
// 1..7 as the value group's title, leaving entry 0's group untitled.
const char *const kConditionTypes[8] = {
    "常時",     "スイッチ", "ターン数",         "グループ個体数",
    "自分のHP", "自分のMP", "主人公平均レベル", "主人公消耗度"};
// The labels after value A and value B by condition type.
const char *const kValueLabels[8][2] = {
    {"", ""},
    {"", ""},
    {"×？ ＋", "ターン"},
    {"体以上", "体以下"},
    {"％以上", "％以下"},
    {"％以上", "％以下"},
    {"以上", "以下"},
    {"％以上", "％以下"},
};

// Maps a record ID to its combo row: the first position of id in ids, or -1 when absent. For
// example, ids {1, 3, 7} with id 7 gives 2, and id 4 gives -1, which setCurrentIndex shows as no
// selection.
int IndexOf(const std::vector<int32_t> &ids, int32_t id) {
  const auto it = std::find(ids.begin(), ids.end(), id);
  return it == ids.end() ? -1 : static_cast<int>(it - ids.begin());
}

} // namespace

// Every widget reads and writes act_, filled from action by Assign, not the action passed in;
// Confirm hands act_ on through RememberedMonsterAction and the caller reads it through Action().
TFormEDMonsterAct::TFormEDMonsterAct(TZylDataBase &db, const TZylMonsterActItem &action,
                                     QWidget *parent)
    : TFormZylBase(parent), db_(db) {
  setObjectName(QStringLiteral("FormEDMonsterAct"));
  setWindowTitle(QStringLiteral("行動パターン"));
  setFont(ZylFont());
  act_.Assign(action);

  auto *kindGroup = new QGroupBox(QStringLiteral("行動内容"), this);
  auto *kind = new QGridLayout(kindGroup);
  RadioButton1 = new QRadioButton(QStringLiteral("基本行動"), kindGroup);
  RadioButton2 = new QRadioButton(QStringLiteral("特殊技能"), kindGroup);
  RadioButton3 = new QRadioButton(QStringLiteral("変身"), kindGroup);
  ComboBoxBasic = new QComboBox(kindGroup);
  for (const char *a : kBasicActions)
    ComboBoxBasic->addItem(QString::fromUtf8(a));
  ComboBoxSkill = new QComboBox(kindGroup);
  // skillIds_[i] is the ID of combo row i. The activated handler uses it to turn a row into an ID,
  // and ShowKind uses it to turn an ID back into a row.
  for (int i = 0; i < db.Skill().Count(); ++i) {
    skillIds_.push_back(db.Skill().Items(i)->ID);
    ComboBoxSkill->addItem(FromSjis(db.Skill().Items(i)->Name));
  }
  ComboBoxMonster = new QComboBox(kindGroup);
  for (int i = 0; i < db.Monster().Count(); ++i) {
    monsterIds_.push_back(db.Monster().Items(i)->ID);
    ComboBoxMonster->addItem(FromSjis(db.Monster().Items(i)->Name));
  }
  QRadioButton *radios[3] = {RadioButton1, RadioButton2, RadioButton3};
  QComboBox *choices[3] = {ComboBoxBasic, ComboBoxSkill, ComboBoxMonster};
  // Grid row k holds radio k beside choice k. A click passes k to KindChosen, so Kind 0 is the
  // basic action, 1 a skill and 2 a transformation.
  for (int k = 0; k < 3; ++k) {
    radios[k]->setObjectName(QStringLiteral("RadioButton%1").arg(k + 1));
    kind->addWidget(radios[k], k, 0);
    kind->addWidget(choices[k], k, 1);
    connect(radios[k], &QRadioButton::clicked, this, [this, k] { KindChosen(k); });
  }
  ComboBoxBasic->setObjectName(QStringLiteral("ComboBoxBasic"));
  ComboBoxSkill->setObjectName(QStringLiteral("ComboBoxSkill"));
  ComboBoxMonster->setObjectName(QStringLiteral("ComboBoxMonster"));
  // QComboBox::activated fires only on a user choice, so the setCurrentIndex calls in ShowKind
  // never write back into act_.
  connect(ComboBoxBasic, &QComboBox::activated, this,
          [this](int i) { act_.BasicAction = static_cast<uint8_t>(i); });
  connect(ComboBoxSkill, &QComboBox::activated, this,
          [this](int i) { act_.Skill = skillIds_[static_cast<size_t>(i)]; });
  connect(ComboBoxMonster, &QComboBox::activated, this,
          [this](int i) { act_.TransformTo = monsterIds_[static_cast<size_t>(i)]; });

  auto *conditionGroup = new QGroupBox(QStringLiteral("行動条件"), this);
  auto *condition = new QVBoxLayout(conditionGroup);
  ComboBoxCondition = new QComboBox(conditionGroup);
  ComboBoxCondition->setObjectName(QStringLiteral("ComboBoxCondition"));
  for (const char *c : kConditionTypes)
    ComboBoxCondition->addItem(QString::fromUtf8(c));
  condition->addWidget(ComboBoxCondition);
  GroupCondition = new QGroupBox(conditionGroup);
  GroupCondition->setObjectName(QStringLiteral("GroupCondition"));
  auto *values = new QHBoxLayout(GroupCondition);
  DashBoxSwitch = new TDashBox(GroupCondition);
  DashBoxSwitch->setObjectName(QStringLiteral("DashBoxSwitch"));
  LabelSwitch = new QLabel(QStringLiteral("が ON"), GroupCondition);
  DialEditA = new TDialEdit(GroupCondition);
  DialEditA->setObjectName(QStringLiteral("DialEditA"));
  LabelA = new QLabel(GroupCondition);
  DialEditB = new TDialEdit(GroupCondition);
  DialEditB->setObjectName(QStringLiteral("DialEditB"));
  LabelB = new QLabel(GroupCondition);
  for (QWidget *w : std::initializer_list<QWidget *>{DashBoxSwitch, LabelSwitch, DialEditA, LabelA,
                                                     DialEditB, LabelB})
    values->addWidget(w);
  values->addStretch(1);
  condition->addWidget(GroupCondition);
  // The type goes through SetMonsterConditionType rather than a plain assignment, and
  // ShowCondition then rebuilds the value widgets for the new type.
  connect(ComboBoxCondition, &QComboBox::activated, this, [this](int type) {
    SetMonsterConditionType(act_, type);
    ShowCondition();
  });
  connect(DashBoxSwitch, &TDashBox::clicked, this, [this] { ChooseSwitch(0); });
  // Ignored while ShowCondition is loading values, so a ValueEdited raised by SetBounds or
  // SetStoredValue cannot overwrite the stored condition values.
  connect(DialEditA, &TDialEdit::ValueEdited, this, [this](int v) {
    if (!loading_)
      act_.ConditionA = v;
  });
  connect(DialEditB, &TDialEdit::ValueEdited, this, [this](int v) {
    if (!loading_)
      act_.ConditionB = v;
  });

  auto *afterGroup = new QGroupBox(this);
  auto *after = new QGridLayout(afterGroup);
  after->addWidget(new QLabel(QStringLiteral("行動後にONにするスイッチ"), afterGroup), 0, 0, 1, 2);
  after->addWidget(new QLabel(QStringLiteral("行動後にOFFにするスイッチ"), afterGroup), 2, 0, 1, 2);
  CheckBoxOn = new QCheckBox(QStringLiteral("有効"), afterGroup);
  CheckBoxOn->setObjectName(QStringLiteral("CheckBoxOn"));
  CheckBoxOff = new QCheckBox(QStringLiteral("有効"), afterGroup);
  CheckBoxOff->setObjectName(QStringLiteral("CheckBoxOff"));
  DashBoxOn = new TDashBox(afterGroup);
  DashBoxOn->setObjectName(QStringLiteral("DashBoxOn"));
  DashBoxOff = new TDashBox(afterGroup);
  DashBoxOff->setObjectName(QStringLiteral("DashBoxOff"));
  after->addWidget(CheckBoxOn, 1, 0);
  after->addWidget(DashBoxOn, 1, 1);
  after->addWidget(CheckBoxOff, 3, 0);
  after->addWidget(DashBoxOff, 3, 1);
  // ShowSwitches runs after the flag is stored so the matching switch box is enabled or disabled
  // at once.
  connect(CheckBoxOn, &QCheckBox::clicked, this, [this](bool on) {
    act_.SwitchOn = on;
    ShowSwitches();
  });
  connect(CheckBoxOff, &QCheckBox::clicked, this, [this](bool on) {
    act_.SwitchOff = on;
    ShowSwitches();
  });
  connect(DashBoxOn, &TDashBox::clicked, this, [this] { ChooseSwitch(1); });
  connect(DashBoxOff, &TDashBox::clicked, this, [this] { ChooseSwitch(2); });

  auto *priorityGroup = new QGroupBox(QStringLiteral("優先度"), this);
  DialEditPriority = new TDialEdit(priorityGroup);
  DialEditPriority->setObjectName(QStringLiteral("DialEditPriority"));
  // Priority is limited to 1..100 on the dial, and the dial starts at the stored value.
  DialEditPriority->SetBounds(1, 100);
  DialEditPriority->SetStoredValue(act_.Priority);
  (new QHBoxLayout(priorityGroup))->addWidget(DialEditPriority);
  connect(DialEditPriority, &TDialEdit::ValueEdited, this, [this](int v) { act_.Priority = v; });

  ButtonOk = new QPushButton(QStringLiteral("OK"), this);
  ButtonOk->setObjectName(QStringLiteral("ButtonOk"));
  ButtonOk->setDefault(true);
  ButtonCancel = new QPushButton(QStringLiteral("キャンセル"), this);
  ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
  ButtonHelp = new QPushButton(QStringLiteral("ヘルプ(&H)"), this);
  ButtonHelp->setObjectName(QStringLiteral("ButtonHelp"));
  // OK goes through Confirm so an invalid condition range keeps the dialog open instead of
  // accepting.
  connect(ButtonOk, &QPushButton::clicked, this, &TFormEDMonsterAct::Confirm);
  connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(ButtonHelp, &QPushButton::clicked, this,
          [this] { ShowHelpPage(QStringLiteral("db_monster.html"), this); });

  auto *buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(ButtonOk);
  buttons->addWidget(ButtonCancel);
  buttons->addWidget(ButtonHelp);
  auto *layout = new QVBoxLayout(this);
  layout->addWidget(kindGroup);
  layout->addWidget(conditionGroup);
  layout->addWidget(afterGroup);
  layout->addWidget(priorityGroup);
  layout->addLayout(buttons);

  // Puts the widgets into their first state from act_; ShowCondition needs the bounds and labels
  // already in place before it shows values.
  ShowKind();
  ShowCondition();
  ShowSwitches();
}

void TFormEDMonsterAct::KindChosen(int kind) {
  act_.Kind = static_cast<uint8_t>(kind);
  ShowKind();
}

// Before it shows anything, this repairs the current kind's reference. A skill ID that is not in
// the table becomes 1; if ID 1 is absent too, IndexOf gives -1 and the combo shows no selection.
// The combos of the other kinds still show their stored values but stay disabled.
void TFormEDMonsterAct::ShowKind() {
  // The enabled choice never points past its list.
  if (act_.Kind == 0 && act_.BasicAction >= 8)
    act_.BasicAction = 0;
  if (act_.Kind == 1 && IndexOf(skillIds_, act_.Skill) < 0)
    act_.Skill = 1;
  if (act_.Kind == 2 && IndexOf(monsterIds_, act_.TransformTo) < 0)
    act_.TransformTo = 1;
  QRadioButton *radios[3] = {RadioButton1, RadioButton2, RadioButton3};
  for (int k = 0; k < 3; ++k)
    radios[k]->setChecked(act_.Kind == k);
  ComboBoxBasic->setEnabled(act_.Kind == 0);
  ComboBoxSkill->setEnabled(act_.Kind == 1);
  ComboBoxMonster->setEnabled(act_.Kind == 2);
  ComboBoxBasic->setCurrentIndex(act_.BasicAction < 8 ? act_.BasicAction : -1);
  ComboBoxSkill->setCurrentIndex(IndexOf(skillIds_, act_.Skill));
  ComboBoxMonster->setCurrentIndex(IndexOf(monsterIds_, act_.TransformTo));
}

void TFormEDMonsterAct::ShowCondition() {
  loading_ = true;
  const int type = act_.ConditionType;
  // A type of 8 or more selects no row, and the group stays untitled.
  ComboBoxCondition->setCurrentIndex(type < 8 ? type : -1);
  GroupCondition->setTitle(type >= 1 && type < 8 ? QString::fromUtf8(kConditionTypes[type])
                                                 : QString());
  DashBoxSwitch->setVisible(type == 1);
  LabelSwitch->setVisible(type == 1);
  int32_t low = 0, high = 0;
  // MonsterConditionRange decides whether the type has numeric values A and B and gives their
  // shared bounds. The dials and labels are hidden when it returns false.
  const bool ranged = MonsterConditionRange(type, low, high);
  for (QWidget *w : std::initializer_list<QWidget *>{DialEditA, LabelA, DialEditB, LabelB})
    w->setVisible(ranged);
  if (ranged) {
    // Bounds are set before the stored values. For example, type 4 uses the label pair from
    // kValueLabels[4] after A and B.
    DialEditA->SetBounds(low, high);
    DialEditB->SetBounds(low, high);
    DialEditA->SetStoredValue(act_.ConditionA);
    DialEditB->SetStoredValue(act_.ConditionB);
    LabelA->setText(QString::fromUtf8(kValueLabels[type][0]));
    LabelB->setText(QString::fromUtf8(kValueLabels[type][1]));
  }
  // loading_ is cleared before ShowSwitches because the switch widgets have no guard of their own.
  loading_ = false;
  ShowSwitches();
}

void TFormEDMonsterAct::ShowSwitches() {
  // Gives empty text when the ID matches no switch, so an unset or stale reference shows a blank
  // box.
  auto label = [this](int32_t id) {
    const TZylSwitchItem *s = db_.Switch().FindItem(id);
    return s ? FromSjis(s->Label()) : QString();
  };
  DashBoxSwitch->SetText(label(act_.ConditionSwitch));
  CheckBoxOn->setChecked(act_.SwitchOn != 0);
  CheckBoxOff->setChecked(act_.SwitchOff != 0);
  DashBoxOn->setEnabled(act_.SwitchOn != 0);
  DashBoxOff->setEnabled(act_.SwitchOff != 0);
  DashBoxOn->SetText(label(act_.SwitchOnID));
  DashBoxOff->SetText(label(act_.SwitchOffID));
}

void TFormEDMonsterAct::ChooseSwitch(int box) {
  // Box index 0, 1 or 2 picks which act_ field the selector edits. The on and off boxes ignore
  // clicks while their check box is cleared, and any other index returns.
  int32_t *ids[3] = {&act_.ConditionSwitch, &act_.SwitchOnID, &act_.SwitchOffID};
  if (box < 0 || box > 2 || (box == 1 && !act_.SwitchOn) || (box == 2 && !act_.SwitchOff))
    return;
  TFormSelSwitch dialog(db_.Switch(), this);
  dialog.ID = *ids[box];
  CenterOnOwner(&dialog);
  // The ID changes only on OK. dbChanged_ is raised even after Cancel, because the selector can
  // change the switch table regardless of how it closes.
  if (dialog.exec() == QDialog::Accepted)
    *ids[box] = dialog.ID;
  if (dialog.DataBaseChanged())
    dbChanged_ = true;
  ShowSwitches();
}

void TFormEDMonsterAct::Confirm() {
  // Validation runs before anything is remembered, so a refused OK leaves RememberedMonsterAction
  // as it was.
  if (!MonsterActionRangeValid(act_)) {
    ShowError(QStringLiteral("行動条件の値の範囲が不正です。"), this);
    return;
  }
  RememberedMonsterAction().Assign(act_);
  accept();
}

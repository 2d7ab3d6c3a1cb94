/*
 * Builds and runs the start-condition dialog for a battle event page, working on a private copy of
 * the trigger so that Cancel leaves the caller's trigger untouched. Each of the seven check boxes
 * owns one bit of Conditions, and ShowRows re-syncs the boxes, enables the controls of each row
 * from those bits and refreshes the switch and variable labels. Dials and combo boxes write
 * straight into fields of the copy as they are edited, and ChooseId opens a switch or variable
 * selector for the three ID boxes. Confirm checks the ranges before accepting.
 */
#include "editor/database/ED_MonGroup3.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>

#include "data/database/MonGroupEdit.h"
#include "data/database/ZD_DataBase.h"
#include "project/forms/SelSwitch.h"
#include "project/forms/SelVariable.h"
#include "widgets/DashBox.h"

TFormEDMonGroupBattleEventTrigger::TFormEDMonGroupBattleEventTrigger(
    TZylDataBase &db, const TZylMonGroupItem &troop, const TZylBattleEventTrigger &trigger,
    QWidget *parent)
    : TFormZylBase(parent), db_(db) {
  setObjectName(QStringLiteral("FormEDMonGroupBattleEventTrigger"));
  setWindowTitle(QStringLiteral("開始条件"));
  setFont(ZylFont());
  trigger_.Assign(trigger);

  auto *grid = new QGridLayout;
  const char *captions[7] = {"スイッチ", "スイッチ", "変数",  "ターン数",
                             "消耗度",   "敵キャラ", "主人公"};
  // Check box k toggles bit 1 << k, so box 2 (variable) sets or clears 4 and leaves the other six
  // bits as they are; ShowRows then enables or disables that row's controls to match.
  for (int k = 0; k < 7; ++k) {
    CheckBox[k] = new QCheckBox(QString::fromUtf8(captions[k]), this);
    CheckBox[k]->setObjectName(QStringLiteral("CheckBox%1").arg(k + 1));
    grid->addWidget(CheckBox[k], k, 0);
    connect(CheckBox[k], &QCheckBox::clicked, this, [this, k](bool on) {
      const uint8_t bit = static_cast<uint8_t>(1u << k);
      trigger_.Conditions =
          static_cast<uint8_t>(on ? trigger_.Conditions | bit : trigger_.Conditions & ~bit);
      ShowRows();
    });
  }
  // Adds the row's controls after its check box, left to right.
  auto row = [&](int k, std::initializer_list<QWidget *> widgets) {
    auto *line = new QHBoxLayout;
    for (QWidget *w : widgets) {
      line->addWidget(w);
      rows_[k].push_back(w);
    }
    line->addStretch(1);
    grid->addLayout(line, k, 1);
  };
  auto label = [this](const char *text) { return new QLabel(QString::fromUtf8(text), this); };
  // Each dial starts from the copied trigger's value and writes edits back through a pointer into
  // trigger_, a member of this dialog, so the pointer stays valid for as long as the dialog
  // exists.
  auto dial = [this](const char *name, int lo, int hi, int32_t value, int32_t *field) {
    auto *d = new TDialEdit(this);
    d->setObjectName(QString::fromLatin1(name));
    d->SetBounds(lo, hi);
    d->SetStoredValue(value);
    connect(d, &TDialEdit::ValueEdited, this, [field](int v) { *field = v; });
    return d;
  };
  for (int k = 0; k < 3; ++k) {
    DashBox[k] = new TDashBox(this);
    DashBox[k]->setObjectName(QStringLiteral("DashBox%1").arg(k + 1));
    DashBox[k]->setMinimumWidth(160);
    connect(DashBox[k], &TDashBox::clicked, this, [this, k] { ChooseId(k); });
  }
  TZylBattleEventTrigger &t = trigger_;
  DialVariable = dial("DialVariable", -999999, 999999, t.VariableValue, &t.VariableValue);
  DialTurnA = dial("DialTurnA", 0, 100, t.TurnA, &t.TurnA);
  DialTurnB = dial("DialTurnB", 0, 100, t.TurnB, &t.TurnB);
  DialExhaustionFrom = dial("DialExhaustionFrom", 0, 100, t.ExhaustionFrom, &t.ExhaustionFrom);
  DialExhaustionTo = dial("DialExhaustionTo", 0, 100, t.ExhaustionTo, &t.ExhaustionTo);
  DialMonsterFrom = dial("DialMonsterFrom", 0, 100, t.MonsterHPFrom, &t.MonsterHPFrom);
  DialMonsterTo = dial("DialMonsterTo", 0, 100, t.MonsterHPTo, &t.MonsterHPTo);
  DialPlayerFrom = dial("DialPlayerFrom", 0, 100, t.PlayerHPFrom, &t.PlayerHPFrom);
  DialPlayerTo = dial("DialPlayerTo", 0, 100, t.PlayerHPTo, &t.PlayerHPTo);

  ComboBoxMonster = new QComboBox(this);
  ComboBoxMonster->setObjectName(QStringLiteral("ComboBoxMonster"));
  // Combo index equals member index within the troop, so the chosen index is stored unchanged as
  // Monster.
  for (int i = 0; i < troop.Members.Count(); ++i)
    ComboBoxMonster->addItem(FromSjis(TriggerMemberText(db, troop, i)));
  // A member index outside the troop shows no choice and stays.
  ComboBoxMonster->setCurrentIndex(
      t.Monster >= 0 && t.Monster < ComboBoxMonster->count() ? t.Monster : -1);
  connect(ComboBoxMonster, &QComboBox::activated, this, [this](int i) { trigger_.Monster = i; });
  ComboBoxPlayer = new QComboBox(this);
  ComboBoxPlayer->setObjectName(QStringLiteral("ComboBoxPlayer"));
  // playerIds_ keeps the actor ID for each combo row, because the trigger stores an ID and not a
  // row. With IDs {1, 2, 5}, a stored Player of 5 shows row 2, picking row 2 stores 5, and an ID
  // not in the list shows no choice.
  for (int i = 0; i < db.Player().Count(); ++i) {
    playerIds_.push_back(db.Player().Items(i)->ID);
    ComboBoxPlayer->addItem(FromSjis(db.Player().Items(i)->Name));
  }
  const auto found = std::find(playerIds_.begin(), playerIds_.end(), t.Player);
  ComboBoxPlayer->setCurrentIndex(
      found == playerIds_.end() ? -1 : static_cast<int>(found - playerIds_.begin()));
  connect(ComboBoxPlayer, &QComboBox::activated, this,
          [this](int i) { trigger_.Player = playerIds_[static_cast<size_t>(i)]; });

  row(0, {DashBox[0], label("が ON")});
  row(1, {DashBox[1], label("が ON")});
  row(2, {DashBox[2], label("が"), DialVariable, label("以上")});
  row(3, {DialTurnA, label("×？ ＋"), DialTurnB, label("ターン")});
  row(4, {DialExhaustionFrom, label("％以上"), DialExhaustionTo, label("％以下")});
  row(5, {ComboBoxMonster, label("のHPが"), DialMonsterFrom, label("％以上"), DialMonsterTo,
          label("％以下")});
  row(6, {ComboBoxPlayer, label("のHPが"), DialPlayerFrom, label("％以上"), DialPlayerTo,
          label("％以下")});

  ButtonOk = new QPushButton(QStringLiteral("OK"), this);
  ButtonOk->setObjectName(QStringLiteral("ButtonOk"));
  ButtonOk->setDefault(true);
  ButtonCancel = new QPushButton(QStringLiteral("キャンセル"), this);
  ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
  ButtonHelp = new QPushButton(QStringLiteral("ヘルプ(&H)"), this);
  ButtonHelp->setObjectName(QStringLiteral("ButtonHelp"));
  connect(ButtonOk, &QPushButton::clicked, this, &TFormEDMonGroupBattleEventTrigger::Confirm);
  connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(ButtonHelp, &QPushButton::clicked, this,
          [this] { ShowHelpPage(QStringLiteral("db_troop.html"), this); });
  auto *buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(ButtonOk);
  buttons->addWidget(ButtonCancel);
  buttons->addWidget(ButtonHelp);
  auto *layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addLayout(buttons);
  // Run once at the end so the initial enabled states and labels match the copied Conditions.
  ShowRows();
}

void TFormEDMonGroupBattleEventTrigger::ShowRows() {
  for (int k = 0; k < 7; ++k) {
    const bool on = (trigger_.Conditions >> k) & 1;
    CheckBox[k]->setChecked(on);
    for (QWidget *w : rows_[k])
      w->setEnabled(on);
  }
  // Boxes 0 and 1 show the switches SwitchA and SwitchB and box 2 shows Variable; an ID the
  // database cannot find shows as empty text.
  auto label = [this](int k) -> QString {
    if (k < 2) {
      const TZylSwitchItem *s = db_.Switch().FindItem(k == 0 ? trigger_.SwitchA : trigger_.SwitchB);
      return s ? FromSjis(s->Label()) : QString();
    }
    const TZylVariableItem *v = db_.Variable().FindItem(trigger_.Variable);
    return v ? FromSjis(v->Label()) : QString();
  };
  for (int k = 0; k < 3; ++k)
    DashBox[k]->SetText(label(k));
}

void TFormEDMonGroupBattleEventTrigger::ChooseId(int box) {
  // A click on a box whose condition is off does nothing, matching its disabled look.
  if (box < 0 || box > 2 || !((trigger_.Conditions >> box) & 1))
    return;
  int32_t *ids[3] = {&trigger_.SwitchA, &trigger_.SwitchB, &trigger_.Variable};
  std::unique_ptr<TFormSelIdBase> dialog;
  if (box < 2)
    dialog = std::make_unique<TFormSelSwitch>(db_.Switch(), this);
  else
    dialog = std::make_unique<TFormSelVariable>(db_.Variable(), this);
  // The selector opens on the current ID, which is replaced only on OK.
  dialog->ID = *ids[box];
  CenterOnOwner(dialog.get());
  if (dialog->exec() == QDialog::Accepted)
    *ids[box] = dialog->ID;
  // Recorded even after Cancel, since the selector can change the database independently of the
  // chosen ID; the caller reads it through DataBaseChanged.
  if (dialog->DataBaseChanged())
    dbChanged_ = true;
  // Refreshes the labels, which may have changed from a new ID or a renamed entry.
  ShowRows();
}

void TFormEDMonGroupBattleEventTrigger::Confirm() {
  if (!BattleTriggerRangeValid(trigger_)) {
    ShowError(QStringLiteral("開始条件の値の範囲が不正です。"), this);
    return;
  }
  accept();
}

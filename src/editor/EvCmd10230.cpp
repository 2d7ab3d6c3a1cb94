/*
 * Builds the form for command 10230, a timer command with set, start and stop operations.
 * OperandRows adds the operand group, where the operand is either a constant or a variable. The
 * constant is stored in the model as a single count of seconds but is edited as minutes and
 * seconds. The start options show the timer on screen and keep it running during battle.
 */
#include "editor/EvCmd10230.h"

#include "data/database/ZD_DataBase.h"
#include "data/evcmd/EvCmdModels.h"

#include <QHBoxLayout>

TFormEvCmd10230::TFormEvCmd10230(TEvCmdContext &context, QWidget *parent)
    : TFormEvCmdBase(10230, context, parent) {
  using namespace ev10230;
  OperationGroup(Operation, {QStringLiteral("値の設定"), QStringLiteral("作動開始"),
                             QStringLiteral("作動停止")});
  OperandRows();
  QGroupBox *options = Group(QStringLiteral("作動開始オプション"));
  Check(Lay(options), Show, QStringLiteral("タイマーを画面に表示"));
  Check(Lay(options), InBattle, QStringLiteral("戦闘中も有効"));
  Finish();
}

void TFormEvCmd10230::OperandRows() {
  using namespace ev10230;
  QGroupBox *g = Group(QStringLiteral("オペランド"));
  auto *constant = new QHBoxLayout;
  Lay(g)->addLayout(constant);
  Radio(constant, OperandType, QStringLiteral("定数"), 0);
  auto *minutes = new TDialEdit(this);
  minutes->SetBounds(0, 99);
  auto *seconds = new TDialEdit(this);
  seconds->SetBounds(0, 59);
  minutes->setObjectName(QStringLiteral("EditMinutes"));
  seconds->setObjectName(QStringLiteral("EditSeconds"));
  constant->addWidget(minutes);
  constant->addWidget(new QLabel(QStringLiteral("分"), this));
  constant->addWidget(seconds);
  constant->addWidget(new QLabel(QStringLiteral("秒"), this));
  constant->addStretch();
  // Either dial recombines both values into seconds: 2 minutes and 5 seconds are stored as 125.
  auto edited = [this, minutes, seconds] {
    Change(Seconds, minutes->value() * 60 + seconds->value());
  };
  connect(minutes, &TDialEdit::ValueEdited, this, edited);
  connect(seconds, &TDialEdit::ValueEdited, this, edited);
  // When Seconds is inactive, both dials are disabled, reset to 0 and given a single space as
  // special text, so they appear blank instead of showing a stale split.
  OnRefresh([this, minutes, seconds] {
    const bool on = Model().Active(Seconds);
    const int32_t v = Model().Value(Seconds);
    for (TDialEdit *e : {minutes, seconds}) {
      e->setEnabled(on);
      e->setSpecialValueText(on ? QString() : QStringLiteral(" "));
    }
    // Splits the stored count back into the dials: 125 becomes 2 minutes and 5 seconds.
    minutes->SetStoredValue(on ? v / 60 : 0);
    seconds->SetStoredValue(on ? v % 60 : 0);
  });
  auto *byVar = new QHBoxLayout;
  Lay(g)->addLayout(byVar);
  // The variable row stores 1 in OperandType, just as the constant row stores 0.
  Radio(byVar, OperandType, QStringLiteral("変数"), 1);
  VariableField(byVar, Variable);
}

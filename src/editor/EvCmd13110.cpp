/*
 * Dialog for command 13110: choose a troop member, heal or reduce, and an amount. The amount is a
 * constant from 1 to 9999 or a variable's value. A checkbox option follows.
 */
#include "editor/EvCmd13110.h"

#include "data/database/ZD_DataBase.h"
#include "data/evcmd/EvCmdModels.h"

TFormEvCmd13110::TFormEvCmd13110(TEvCmdContext &context, QWidget *parent)
    : TFormEvCmdBase(13110, context, parent) {
  using namespace evEnemyOperand;
  MemberGroup(Member);
  OperationGroup(Operation, {QStringLiteral("回復する"), QStringLiteral("減らす")});
  OperandGroup(OperandType, 1, 9999);
  Check(Lay(Group(QStringLiteral("オプション"))), Option, QStringLiteral("戦闘不能を許可する"));
  Finish();
}

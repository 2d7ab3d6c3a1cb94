/*
 * Dialog for command 13120: choose a troop member, heal or reduce, and an amount. The amount is a
 * constant from 1 to 999 or a variable's value.
 */
#include "editor/EvCmd13120.h"

#include "data/database/ZD_DataBase.h"
#include "data/evcmd/EvCmdModels.h"

TFormEvCmd13120::TFormEvCmd13120(TEvCmdContext &context, QWidget *parent)
    : TFormEvCmdBase(13120, context, parent) {
  using namespace evEnemyOperand;
  MemberGroup(Member);
  OperationGroup(Operation, {QStringLiteral("回復する"), QStringLiteral("減らす")});
  OperandGroup(OperandType, 1, 999);
  Finish();
}

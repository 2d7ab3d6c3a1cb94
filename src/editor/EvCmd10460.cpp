/*
 * Builds the form for command 10460: restore or reduce the target actor's value by 1 to 999, with
 * an option that allows the actor to be incapacitated.
 */
#include "editor/EvCmd10460.h"

#include "data/database/ZD_DataBase.h"
#include "data/evcmd/EvCmdModels.h"

TFormEvCmd10460::TFormEvCmd10460(TEvCmdContext &context, QWidget *parent)
    : TFormEvCmdBase(10460, context, parent) {
  using namespace evActorOperand;
  ActorTargetGroup();
  OperationGroup(Operation, {QStringLiteral("回復する"), QStringLiteral("減らす")});
  OperandGroup(OperandType, 1, 999);
  Check(Lay(Group(QStringLiteral("オプション"))), Option, QStringLiteral("戦闘不能を許可する"));
  Finish();
}

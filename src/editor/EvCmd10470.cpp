/*
 * Builds the form for command 10470: restore or reduce the target actor's value by 1 to 999, with
 * no options.
 */
#include "editor/EvCmd10470.h"

#include "data/database/ZD_DataBase.h"
#include "data/evcmd/EvCmdModels.h"

TFormEvCmd10470::TFormEvCmd10470(TEvCmdContext &context, QWidget *parent)
    : TFormEvCmdBase(10470, context, parent) {
  using namespace evActorOperand;
  ActorTargetGroup();
  OperationGroup(Operation, {QStringLiteral("回復する"), QStringLiteral("減らす")});
  OperandGroup(OperandType, 1, 999);
  Finish();
}

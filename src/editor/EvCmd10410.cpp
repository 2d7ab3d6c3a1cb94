/*
 * Builds the form for command 10410: raise or lower the target actor's value by 1 to 999999, with
 * an option to show the level-up message.
 */
#include "editor/EvCmd10410.h"

#include "data/database/ZD_DataBase.h"
#include "data/evcmd/EvCmdModels.h"

TFormEvCmd10410::TFormEvCmd10410(TEvCmdContext &context, QWidget *parent)
    : TFormEvCmdBase(10410, context, parent) {
  using namespace evActorOperand;
  ActorTargetGroup();
  OperationGroup(Operation, {QStringLiteral("増やす"), QStringLiteral("減らす")});
  OperandGroup(OperandType, 1, 999999);
  Check(Lay(Group(QStringLiteral("オプション"))), Option,
        QStringLiteral("レベルアップメッセージを表示する"));
  Finish();
}

/*
 * Builds the form for command 10420: raise or lower the target actor's value by 1 to 49, with an
 * option to show the level-up message.
 */
#include "editor/EvCmd10420.h"

#include "data/database/ZD_DataBase.h"
#include "data/evcmd/EvCmdModels.h"

TFormEvCmd10420::TFormEvCmd10420(TEvCmdContext &context, QWidget *parent)
    : TFormEvCmdBase(10420, context, parent) {
  using namespace evActorOperand;
  ActorTargetGroup();
  OperationGroup(Operation, {QStringLiteral("増やす"), QStringLiteral("減らす")});
  OperandGroup(OperandType, 1, 49);
  Check(Lay(Group(QStringLiteral("オプション"))), Option,
        QStringLiteral("レベルアップメッセージを表示する"));
  Finish();
}

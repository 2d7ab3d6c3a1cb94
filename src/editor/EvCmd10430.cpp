/*
 * Builds the form for command 10430, which raises or lowers one of six stats of the target actor,
 * from maximum HP through agility, by an amount from 1 to 999 given as a constant or by a
 * variable.
 */
#include "editor/EvCmd10430.h"

#include "data/database/ZD_DataBase.h"
#include "data/evcmd/EvCmdModels.h"

TFormEvCmd10430::TFormEvCmd10430(TEvCmdContext &context, QWidget *parent)
    : TFormEvCmdBase(10430, context, parent) {
  using namespace ev10430;
  ActorTargetGroup();
  OperationGroup(Operation, {QStringLiteral("上げる"), QStringLiteral("下げる")});
  Radios(Lay(Group(QStringLiteral("能力値の種類"), nullptr, false)), Kind,
         {QStringLiteral("最大HP"), QStringLiteral("最大MP"), QStringLiteral("攻撃力"),
          QStringLiteral("防御力"), QStringLiteral("精神力"), QStringLiteral("敏捷性")});
  OperandGroup(OperandType, 1, 999);
  Finish();
}

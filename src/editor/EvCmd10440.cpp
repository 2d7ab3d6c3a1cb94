/*
 * Builds the form for command 10440: the target actor learns or forgets a skill, chosen from the
 * database or given by a variable's number.
 */
#include "editor/EvCmd10440.h"

#include "data/database/ZD_DataBase.h"
#include "data/evcmd/EvCmdModels.h"

TFormEvCmd10440::TFormEvCmd10440(TEvCmdContext &context, QWidget *parent)
    : TFormEvCmdBase(10440, context, parent) {
  using namespace ev10440;
  ActorTargetGroup();
  FixedOrVariableGroup(QStringLiteral("増減する特殊技能"), SkillMode, ZylDataBase().Skill(),
                       QStringLiteral("の番号の特殊技能"));
  OperationGroup(Operation, {QStringLiteral("覚える"), QStringLiteral("忘れる")});
  Finish();
}

/*
 * Builds the form for command 10330, which adds or removes a party member. The actor is picked
 * from the database or given by a variable's number.
 */
#include "editor/EvCmd10330.h"

#include "data/database/ZD_DataBase.h"
#include "data/evcmd/EvCmdModels.h"

TFormEvCmd10330::TFormEvCmd10330(TEvCmdContext &context, QWidget *parent)
    : TFormEvCmdBase(10330, context, parent) {
  using namespace ev10330;
  OperationGroup(Operation, {QStringLiteral("メンバーを加える"), QStringLiteral("メンバーを外す")});
  FixedOrVariableGroup(QStringLiteral("入れ替える主人公"), ActorMode, ZylDataBase().Player(),
                       QStringLiteral("の番号の主人公"));
  Finish();
}

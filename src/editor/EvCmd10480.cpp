/*
 * Builds the form for command 10480: inflict or cure a condition, picked from the database's
 * status list, on the target actor.
 */
#include "editor/EvCmd10480.h"

#include "data/database/ZD_DataBase.h"
#include "data/evcmd/EvCmdModels.h"

TFormEvCmd10480::TFormEvCmd10480(TEvCmdContext &context, QWidget *parent)
    : TFormEvCmdBase(10480, context, parent) {
  using namespace ev10480;
  ActorTargetGroup();
  OperationGroup(Operation, {QStringLiteral("状態にする"), QStringLiteral("状態を治す")});
  RecordCombo(Lay(Group(QStringLiteral("状態の種類"))), Condition, ZylDataBase().Status());
  Finish();
}

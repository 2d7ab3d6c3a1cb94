/*
 * Dialog for command 13130: choose a troop member, then add or cure a condition. The condition is
 * picked from the database's Status records.
 */
#include "editor/EvCmd13130.h"

#include "data/database/ZD_DataBase.h"
#include "data/evcmd/EvCmdModels.h"

TFormEvCmd13130::TFormEvCmd13130(TEvCmdContext &context, QWidget *parent)
    : TFormEvCmdBase(13130, context, parent) {
  using namespace ev13130;
  MemberGroup(Member);
  OperationGroup(Operation, {QStringLiteral("状態にする"), QStringLiteral("状態を治す")});
  RecordCombo(Lay(Group(QStringLiteral("状態の種類"))), Condition, ZylDataBase().Status());
  Finish();
}

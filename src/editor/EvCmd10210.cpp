/*
 * Builds the form for command 10210: the switch to operate, then a three-way Operation choice of
 * turning it on, turning it off or toggling it.
 */
#include "editor/EvCmd10210.h"

#include "data/database/ZD_DataBase.h"
#include "data/evcmd/EvCmdModels.h"

TFormEvCmd10210::TFormEvCmd10210(TEvCmdContext &context, QWidget *parent)
    : TFormEvCmdBase(10210, context, parent) {
  using namespace ev10210;
  TargetGroup(QStringLiteral("操作するスイッチ"), true);
  OperationGroup(Operation, {QStringLiteral("ONにする"), QStringLiteral("OFFにする"),
                             QStringLiteral("ON/OFFを逆転")});
  Finish();
}

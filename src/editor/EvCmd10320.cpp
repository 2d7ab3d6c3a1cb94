/*
 * Builds the form for command 10320: add or remove an item, chosen from the database or given by a
 * variable's number, in a quantity from 1 to 99.
 */
#include "editor/EvCmd10320.h"

#include "data/database/ZD_DataBase.h"
#include "data/evcmd/EvCmdModels.h"

TFormEvCmd10320::TFormEvCmd10320(TEvCmdContext &context, QWidget *parent)
    : TFormEvCmdBase(10320, context, parent) {
  using namespace ev10320;
  OperationGroup(Operation, {QStringLiteral("増やす"), QStringLiteral("減らす")});
  FixedOrVariableGroup(QStringLiteral("増減するアイテム"), ItemMode, ZylDataBase().Item(),
                       QStringLiteral("の番号のアイテム"));
  OperandGroup(OperandType, 1, 99);
  Finish();
}

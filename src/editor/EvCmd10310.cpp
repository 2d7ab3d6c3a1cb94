/*
 * Builds the form for command 10310: increase or decrease by an operand from 1 to 999999.
 */
#include "editor/EvCmd10310.h"

#include "data/database/ZD_DataBase.h"
#include "data/evcmd/EvCmdModels.h"

TFormEvCmd10310::TFormEvCmd10310(TEvCmdContext &context, QWidget *parent)
    : TFormEvCmdBase(10310, context, parent) {
  using namespace ev10310;
  OperationGroup(Operation, {QStringLiteral("増やす"), QStringLiteral("減らす")});
  OperandGroup(OperandType, 1, 999999);
  Finish();
}

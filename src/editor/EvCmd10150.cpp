/*
 * Builds the form for command 10150: a digit count from 1 to 6 and the variable that receives the
 * entered number.
 */
#include "editor/EvCmd10150.h"

#include "data/database/ZD_DataBase.h"
#include "data/evcmd/EvCmdModels.h"

TFormEvCmd10150::TFormEvCmd10150(TEvCmdContext &context, QWidget *parent)
    : TFormEvCmdBase(10150, context, parent) {
  using namespace ev10150;
  Number(Lay(Group(QStringLiteral("桁数"))), Digits, 1, 6);
  VariableField(Lay(Group(QStringLiteral("入力された数値を受け取る変数"))), Variable);
  Finish();
}

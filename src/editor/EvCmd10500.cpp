/*
 * Builds the form for command 10500, which damages the target actor. The inputs are an attack
 * power from 1 to 999, defence and mind rates from 0 to 100 percent, and a variance from 0 to 10.
 * When the UseVariable check is on, the damage value is also written to a variable.
 */
#include "editor/EvCmd10500.h"

#include "data/database/ZD_DataBase.h"
#include "data/evcmd/EvCmdModels.h"

TFormEvCmd10500::TFormEvCmd10500(TEvCmdContext &context, QWidget *parent)
    : TFormEvCmdBase(10500, context, parent) {
  using namespace ev10500;
  ActorTargetGroup();
  Number(Lay(Group(QStringLiteral("攻撃力"))), Attack, 1, 999);
  QGroupBox *rates = Group(QStringLiteral("ダメージ計算"));
  Number(Lay(rates), Defence, 0, 100, QStringLiteral("防御力有効率"), QStringLiteral("％"));
  Number(Lay(rates), Mind, 0, 100, QStringLiteral("精神力有効率"), QStringLiteral("％"));
  Number(Lay(rates), Variance, 0, 10, QStringLiteral("数値分散度"));
  QGroupBox *target = Group(QStringLiteral("ダメージ値を受け取る変数"), nullptr, false);
  Check(Lay(target), UseVariable, QStringLiteral("有効"));
  VariableField(Lay(target), Variable);
  Finish();
}

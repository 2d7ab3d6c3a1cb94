/*
 * Builds the key-input command form: the variable that receives the key code, whether to wait for
 * a press, and which keys are accepted, with labels giving codes 1 to 4, 5 and 6.
 */
#include "editor/EvCmd11610.h"

#include <QHBoxLayout>

#include "data/evcmd/EvCmdScreenModels.h"

TFormEvCmd11610::TFormEvCmd11610(TEvCmdContext &context, QWidget *parent)
    : TFormEvCmdGroupsBase(11610, context, parent) {
  using namespace ev11610;
  VariableField(Lay(Group(QStringLiteral("キーコードを受け取る変数"))), Variable);
  Check(Lay(Group(QStringLiteral("オプション"))), Wait, QStringLiteral("キーが押されるまで待つ"));
  QGroupBox *keys = Group(QStringLiteral("入力を許可するキー"));
  Check(Lay(keys), Directions, QStringLiteral("方向キー(1,2,3,4)"));
  Check(Lay(keys), Decision, QStringLiteral("決定キー(5)"));
  Check(Lay(keys), Cancel, QStringLiteral("取り消しキー(6)"));
  Finish();
}

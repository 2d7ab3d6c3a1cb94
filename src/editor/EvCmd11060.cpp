/*
 * Builds the screen scroll command form: lock, unlock, shift or restore the view, a shift
 * direction, a distance from 1 to 100, a scroll speed, and a wait-until-done option.
 */
#include "editor/EvCmd11060.h"

#include <QHBoxLayout>

#include "data/evcmd/EvCmdScreenModels.h"

TFormEvCmd11060::TFormEvCmd11060(TEvCmdContext &context, QWidget *parent)
    : TFormEvCmdGroupsBase(11060, context, parent) {
  using namespace ev11060;
  Radios(Lay(Group(QStringLiteral("操作内容"))), Operation,
         {QStringLiteral("固定する"), QStringLiteral("固定を解除する"),
          QStringLiteral("位置をずらす"), QStringLiteral("位置を元に戻す")});
  // The radios in screen order store up 0, left 3, right 1, down 2.
  Radios(Lay(Group(QStringLiteral("ずらす方向"), nullptr, false)), Direction,
         {QStringLiteral("上"), QStringLiteral("左"), QStringLiteral("右"), QStringLiteral("下")},
         {0, 3, 1, 2});
  Number(Lay(Group(QStringLiteral("キャラ数"))), Distance, 1, 100);
  // IndexItems is given base 1, matching the labels' own numbers 1 to 6, where 4 is standard
  // speed.
  ValueCombo(Lay(Group(QStringLiteral("スクロール速度"))), Speed,
             IndexItems({QStringLiteral("1: 1/8倍速"), QStringLiteral("2: 1/4倍速"),
                         QStringLiteral("3: 1/2倍速"), QStringLiteral("4: 標準速"),
                         QStringLiteral("5: 2倍速"), QStringLiteral("6: 4倍速")},
                        1));
  Check(body_, Wait, QStringLiteral("スクロールが完了するまでウェイト"));
  Finish();
}

/*
 * Builds the form for command 10450: the target actor equips an item, chosen from the database or
 * given by a variable's number, or has equipment removed. The slot group picks what to remove, and
 * its radios' stored values do not follow their order on screen.
 */
#include "editor/EvCmd10450.h"

#include "data/database/ZD_DataBase.h"
#include "data/evcmd/EvCmdModels.h"

TFormEvCmd10450::TFormEvCmd10450(TEvCmdContext &context, QWidget *parent)
    : TFormEvCmdBase(10450, context, parent) {
  using namespace ev10450;
  ActorTargetGroup();
  FixedOrVariableGroup(QStringLiteral("装備するアイテム"), ItemMode, ZylDataBase().Item(),
                       QStringLiteral("の番号のアイテム"));
  OperationGroup(Operation, {QStringLiteral("装備を変更する"), QStringLiteral("装備を外す")});
  // The slot radios store 5 for "all", then the slots 0..4.
  Radios(Lay(Group(QStringLiteral("装備を外す部位"), nullptr, false)), Slot,
         {QStringLiteral("すべて"), QStringLiteral("武器"), QStringLiteral("盾"),
          QStringLiteral("鎧"), QStringLiteral("兜"), QStringLiteral("装飾品")},
         {5, 0, 1, 2, 3, 4});
  Finish();
}

/*
 * Builds the editing form for event command 10710: an enemy group picked directly or through a
 * variable, a battle background, what escaping and losing do, and a first-strike option.
 * Background value 0 follows the terrain setting, and value 1 uses a named backdrop kept in the
 * model's string slot 0.
 */
#include "editor/EvCmd10710.h"

#include <QHBoxLayout>

#include "data/database/ZD_DataBase.h"
#include "data/evcmd/EvCmdModels2.h"
#include "project/forms/SelBackdrop.h"

TFormEvCmd10710::TFormEvCmd10710(TEvCmdContext &context, QWidget *parent)
    : TFormEvCmdBase(10710, context, parent) {
  using namespace ev10710;
  FixedOrVariableGroup(QStringLiteral("遭遇する敵グループ"), TroopMode, ZylDataBase().MonGroup(),
                       QStringLiteral("の番号の敵グループ"));
  QGroupBox *back = Group(QStringLiteral("戦闘背景"));
  Radio(Lay(back), Background, QStringLiteral("地形の設定に準ずる"), 0);
  auto *chosen = new QHBoxLayout;
  Lay(back)->addLayout(chosen);
  Radio(chosen, Background, QStringLiteral("指定"), 1);
  // The field shows string slot 0, and its last lambda is true only while Background holds 1.
  ClickField(
      chosen, [this] { return FromSjis(Model().Str(0)); },
      [this] {
        TFormSelBackdrop sel(this);
        sel.SetName(Model().Str(0));
        // Cancelling the dialog keeps the stored backdrop name.
        if (sel.exec() == QDialog::Accepted)
          Model().SetStr(0, sel.Name());
      },
      [this] { return Model().Value(Background) == 1; })
      ->setObjectName(QStringLiteral("FieldBackdrop"));
  Radios(Lay(Group(QStringLiteral("逃げた場合"))), Escape,
         {QStringLiteral("逃げられない"), QStringLiteral("イベント中断"),
          QStringLiteral("独立して分岐")});
  Radios(Lay(Group(QStringLiteral("負けた場合"))), Defeat,
         {QStringLiteral("ゲームオーバー"), QStringLiteral("独立して分岐")});
  Check(Lay(Group(QStringLiteral("オプション"))), FirstStrike, QStringLiteral("先制攻撃"));
  Finish();
}

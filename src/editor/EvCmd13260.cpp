/*
 * Dialog for command 13260: choose a battle animation, a target and a wait option. The target list
 * is built here rather than by MemberCombo. Its extra first entry stores -1 for the whole group,
 * and each member after it stores its 0-based position.
 */
#include "editor/EvCmd13260.h"

#include <QHBoxLayout>

#include "data/database/ZD_DataBase.h"
#include "data/evcmd/EvCmdScreenModels.h"

TFormEvCmd13260::TFormEvCmd13260(TEvCmdContext &context, QWidget *parent)
    : TFormEvCmdGroupsBase(13260, context, parent) {
  using namespace ev13260;
  AnimationGroup(Animation);
  // "グループ全体" stores -1, the members their positions.
  TEvComboItems members = {{-1, QStringLiteral("グループ全体")}};
  // Without a troop in the context, only the whole-group entry exists. The second member, for
  // example, stores 1 and reads "2:" plus its monster name, or just "2:" if the monster is not
  // found.
  if (const TZylMonGroupItem *troop = Context().Troop)
    for (int i = 0; i < troop->Members.Count(); ++i) {
      const TCatalogItem *enemy = ZylDataBase().Monster().Find(troop->Members.Item(i)->Monster);
      members.emplace_back(i, QString::number(i + 1) + QStringLiteral(":") +
                                  (enemy ? FromSjis(enemy->Name) : QString()));
    }
  ValueCombo(Lay(Group(QStringLiteral("ターゲット"))), Member, std::move(members), true);
  Check(Lay(Group(QStringLiteral("オプション"))), Wait,
        QStringLiteral("戦闘アニメが完了するまでウェイト"));
  Finish();
}

/*
 * Battle branch dialog for command 13310. The switch and variable conditions come first, followed
 * by two rows on the shared Type field. One row tests whether an actor record can act, the other
 * whether a troop member can act. A final checkbox adds the else branch.
 */
#include "editor/EvCmd13310.h"

#include <QHBoxLayout>

#include "data/database/ZD_DataBase.h"
#include "data/evcmd/EvCmdScreenModels.h"

TFormEvCmd13310::TFormEvCmd13310(TEvCmdContext &context, QWidget *parent)
    : TFormEvCmdGroupsBase(13310, context, parent) {
  using namespace ev13310;
  using evBranch::Type;
  QGroupBox *g = Group(QStringLiteral("条件"));
  SwitchCondition(Lay(g));
  VariableCondition(Lay(g));
  auto *actor = new QHBoxLayout;
  Lay(g)->addLayout(actor);
  // The actor and enemy radios share Type with the switch and variable conditions, so only one of
  // these conditions is stored.
  Radio(actor, Type, QStringLiteral("主人公"), ctActor);
  RecordCombo(actor, Actor, ZylDataBase().Player());
  actor->addWidget(new QLabel(QStringLiteral("が行動可能"), this));
  actor->addStretch();
  auto *enemy = new QHBoxLayout;
  Lay(g)->addLayout(enemy);
  Radio(enemy, Type, QStringLiteral("敵キャラ"), ctEnemy);
  MemberCombo(enemy, Member);
  enemy->addWidget(new QLabel(QStringLiteral("が行動可能"), this));
  enemy->addStretch();
  Check(Lay(Group(QStringLiteral("オプション"))), Else,
        QStringLiteral("条件に当てはまらない場合の処理内容も設定する"));
  Finish();
}

/*
 * Builds the animation command form: the animation, the target character, and options to wait
 * until it finishes and to spread it over the whole map.
 */
#include "editor/EvCmd11210.h"

#include <QHBoxLayout>

#include "data/evcmd/EvCmdScreenModels.h"

TFormEvCmd11210::TFormEvCmd11210(TEvCmdContext &context, QWidget *parent)
    : TFormEvCmdGroupsBase(11210, context, parent) {
  using namespace ev11210;
  AnimationGroup(Animation);
  CharacterCombo(Lay(Group(QStringLiteral("対象キャラ"))), Character);
  QGroupBox *options = Group(QStringLiteral("オプション"));
  Check(Lay(options), Wait, QStringLiteral("アニメが完了するまでウェイト"));
  Check(Lay(options), WholeMap, QStringLiteral("マップ全体に並べる"));
  Finish();
}

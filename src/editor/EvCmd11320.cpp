/*
 * Builds the character flash command form: the target character, a flash group anchored at Red, a
 * duration, and a wait-until-done option.
 */
#include "editor/EvCmd11320.h"

#include <QHBoxLayout>

#include "data/evcmd/EvCmdScreenModels.h"

TFormEvCmd11320::TFormEvCmd11320(TEvCmdContext &context, QWidget *parent)
    : TFormEvCmdGroupsBase(11320, context, parent) {
  using namespace ev11320;
  CharacterCombo(Lay(Group(QStringLiteral("対象キャラ"))), Character);
  FlashGroup(Red);
  DurationGroup(Duration, QStringLiteral("フラッシュにかける時間"));
  Check(body_, Wait, QStringLiteral("フラッシュが完了するまでウェイト"));
  Finish();
}

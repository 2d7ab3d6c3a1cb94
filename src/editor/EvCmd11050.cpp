/*
 * Builds the screen shake command form: strength and speed sliders running from 1 to 9 with a
 * scale of 1, so each stores its position as is, then a duration and a wait-until-done option.
 */
#include "editor/EvCmd11050.h"

#include <QHBoxLayout>

#include "data/evcmd/EvCmdScreenModels.h"

TFormEvCmd11050::TFormEvCmd11050(TEvCmdContext &context, QWidget *parent)
    : TFormEvCmdGroupsBase(11050, context, parent) {
  using namespace ev11050;
  Slider(Lay(Group(QStringLiteral("シェイクの強さ"))), Strength, 1, 9, 1,
         {QStringLiteral("弱い"), QStringLiteral("普通"), QStringLiteral("強い")});
  Slider(Lay(Group(QStringLiteral("シェイクの速さ"))), Speed, 1, 9, 1,
         {QStringLiteral("遅い"), QStringLiteral("普通"), QStringLiteral("速い")});
  DurationGroup(Duration, QStringLiteral("シェイクにかける時間"));
  Check(body_, Wait, QStringLiteral("シェイクが完了するまでウェイト"));
  Finish();
}

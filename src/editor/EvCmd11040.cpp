/*
 * Builds the screen flash command form: a flash group anchored at the Red field, a duration, and a
 * wait-until-done option.
 */
#include "editor/EvCmd11040.h"

#include <QHBoxLayout>

#include "data/evcmd/EvCmdScreenModels.h"

TFormEvCmd11040::TFormEvCmd11040(TEvCmdContext &context, QWidget *parent)
    : TFormEvCmdGroupsBase(11040, context, parent) {
  using namespace evScreenColour;
  FlashGroup(Red);
  DurationGroup(Duration, QStringLiteral("フラッシュにかける時間"));
  Check(body_, Wait, QStringLiteral("フラッシュが完了するまでウェイト"));
  Finish();
}

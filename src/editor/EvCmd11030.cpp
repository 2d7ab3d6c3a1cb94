/*
 * Builds the screen tone command form: a tone group anchored at the Red field, a duration, and a
 * wait-until-done option.
 */
#include "editor/EvCmd11030.h"

#include <QHBoxLayout>

#include "data/evcmd/EvCmdScreenModels.h"

TFormEvCmd11030::TFormEvCmd11030(TEvCmdContext &context, QWidget *parent)
    : TFormEvCmdGroupsBase(11030, context, parent) {
  using namespace evScreenColour;
  ToneGroup(Red);
  DurationGroup(Duration, QStringLiteral("色調変更にかける時間"));
  Check(body_, Wait, QStringLiteral("色調変更が完了するまでウェイト"));
  Finish();
}

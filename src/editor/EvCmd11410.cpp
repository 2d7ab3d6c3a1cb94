/*
 * Builds the wait command form, which holds only a duration in ev11410::Duration.
 */
#include "editor/EvCmd11410.h"

#include <QHBoxLayout>

#include "data/evcmd/EvCmdScreenModels.h"

TFormEvCmd11410::TFormEvCmd11410(TEvCmdContext &context, QWidget *parent)
    : TFormEvCmdGroupsBase(11410, context, parent) {
  DurationGroup(ev11410::Duration, QStringLiteral("ウェイト時間"));
  Finish();
}

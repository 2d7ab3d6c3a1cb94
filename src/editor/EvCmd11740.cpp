/*
 * Builds the encounter command form: the number of steps between enemy appearances, 0 to 999.
 */
#include "editor/EvCmd11740.h"

#include <QHBoxLayout>

#include "data/evcmd/EvCmdScreenModels.h"

TFormEvCmd11740::TFormEvCmd11740(TEvCmdContext &context, QWidget *parent)
    : TFormEvCmdGroupsBase(11740, context, parent) {
  Number(Lay(Group(QStringLiteral("敵出現歩数"))), ev11740::Steps, 0, 999);
  Finish();
}

/*
 * Dialog for command 12120: a single label number from 1 to 100, stored in evLabel::Label.
 */
#include "editor/EvCmd12120.h"

#include <QHBoxLayout>

#include "data/evcmd/EvCmdScreenModels.h"

TFormEvCmd12120::TFormEvCmd12120(TEvCmdContext &context, QWidget *parent)
    : TFormEvCmdGroupsBase(12120, context, parent) {
  Number(Lay(Group(QStringLiteral("ラベル番号"))), evLabel::Label, 1, 100);
  Finish();
}

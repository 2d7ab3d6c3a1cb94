/*
 * Dialog for command 12110: a single label number from 1 to 100, stored in evLabel::Label.
 */
#include "editor/EvCmd12110.h"

#include <QHBoxLayout>

#include "data/evcmd/EvCmdScreenModels.h"

TFormEvCmd12110::TFormEvCmd12110(TEvCmdContext &context, QWidget *parent)
    : TFormEvCmdGroupsBase(12110, context, parent) {
  Number(Lay(Group(QStringLiteral("ラベル番号"))), evLabel::Label, 1, 100);
  Finish();
}

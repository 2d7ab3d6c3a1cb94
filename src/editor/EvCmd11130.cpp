/*
 * Builds the erase-picture command form, which asks only for the picture number, 1 to 50.
 */
#include "editor/EvCmd11130.h"

#include <QHBoxLayout>

#include "data/evcmd/EvCmdScreenModels.h"

TFormEvCmd11130::TFormEvCmd11130(TEvCmdContext &context, QWidget *parent)
    : TFormEvCmdGroupsBase(11130, context, parent) {
  Number(Lay(Group(QStringLiteral("ピクチャー番号"))), evPicture::PictureNumber, 1, 50);
  Finish();
}

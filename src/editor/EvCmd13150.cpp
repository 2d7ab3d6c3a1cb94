/*
 * Dialog for command 13150 with a single control: the troop member combo.
 */
#include "editor/EvCmd13150.h"

#include "data/database/ZD_DataBase.h"
#include "data/evcmd/EvCmdModels.h"

TFormEvCmd13150::TFormEvCmd13150(TEvCmdContext &context, QWidget *parent)
    : TFormEvCmdBase(13150, context, parent) {
  using namespace ev13150;
  MemberGroup(Member);
  Finish();
}

/*
 * Builds the form for command 10490, which needs nothing but the target actor.
 */
#include "editor/EvCmd10490.h"

#include "data/database/ZD_DataBase.h"
#include "data/evcmd/EvCmdModels.h"

TFormEvCmd10490::TFormEvCmd10490(TEvCmdContext &context, QWidget *parent)
    : TFormEvCmdBase(10490, context, parent) {
  using namespace evActor;
  ActorTargetGroup();
  Finish();
}

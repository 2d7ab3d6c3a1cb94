/*
 * Builds the form that reads the terrain ID at a place, given by coordinates or variables, into a
 * variable.
 */
#include "editor/EvCmd10910.h"

#include "data/evcmd/EvCmdModels2.h"

TFormEvCmd10910::TFormEvCmd10910(TEvCmdContext &context, QWidget *parent)
    : TFormEvCmdBase(10910, context, parent) {
  using namespace evCellQuery;
  PlaceGroup(QStringLiteral("場所"), Mode, -1, X, Y, -1, XVariable, YVariable);
  VariableField(Lay(Group(QStringLiteral("地形IDを受け取る変数"))), Target);
  Finish();
}

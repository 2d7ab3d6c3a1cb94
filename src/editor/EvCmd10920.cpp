/*
 * Builds the form that reads the event ID at a place, given by coordinates or variables, into a
 * variable.
 */
#include "editor/EvCmd10920.h"

#include "data/evcmd/EvCmdModels2.h"

TFormEvCmd10920::TFormEvCmd10920(TEvCmdContext &context, QWidget *parent)
    : TFormEvCmdBase(10920, context, parent) {
  using namespace evCellQuery;
  PlaceGroup(QStringLiteral("場所"), Mode, -1, X, Y, -1, XVariable, YVariable);
  VariableField(Lay(Group(QStringLiteral("イベントIDを受け取る変数"))), Target);
  Finish();
}

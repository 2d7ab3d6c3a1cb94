/*
 * Builds the form that moves a chosen map event to coordinates given directly or by variables,
 * passing -1 for both map fields.
 */
#include "editor/EvCmd10860.h"

#include "data/evcmd/EvCmdModels2.h"

TFormEvCmd10860::TFormEvCmd10860(TEvCmdContext &context, QWidget *parent)
    : TFormEvCmdBase(10860, context, parent) {
  using namespace ev10860;
  MapEventCombo(Lay(Group(QStringLiteral("イベント"))), Event);
  PlaceGroup(QStringLiteral("移動場所"), Mode, -1, X, Y, -1, XVariable, YVariable);
  Finish();
}

/*
 * Builds the vehicle placement form: which of three vehicles to move, and a destination map and
 * coordinates given directly or through variables.
 */
#include "editor/EvCmd10850.h"

#include "data/evcmd/EvCmdModels2.h"

TFormEvCmd10850::TFormEvCmd10850(TEvCmdContext &context, QWidget *parent)
    : TFormEvCmdBase(10850, context, parent) {
  using namespace ev10850;
  Radios(Lay(Group(QStringLiteral("乗り物"), nullptr, false)), Vehicle,
         {QStringLiteral("小型船"), QStringLiteral("大型船"), QStringLiteral("飛行船")});
  PlaceGroup(QStringLiteral("移動場所"), Mode, Map, X, Y, MapVariable, XVariable, YVariable);
  Finish();
}

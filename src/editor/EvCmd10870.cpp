/*
 * Builds the form for command 10870, which takes two map events, each picked from its own combo.
 */
#include "editor/EvCmd10870.h"

#include "data/evcmd/EvCmdModels2.h"

TFormEvCmd10870::TFormEvCmd10870(TEvCmdContext &context, QWidget *parent)
    : TFormEvCmdBase(10870, context, parent) {
  MapEventCombo(Lay(Group(QStringLiteral("イベント1"))), ev10870::First);
  MapEventCombo(Lay(Group(QStringLiteral("イベント2"))), ev10870::Second);
  Finish();
}

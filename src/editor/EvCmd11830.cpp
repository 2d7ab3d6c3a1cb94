/*
 * Dialog for command 11830: an escape position chosen through a place field whose predicate always
 * returns true. It also has a checkbox and a switch field for the switch turned on after escaping.
 */
#include "editor/EvCmd11830.h"

#include <QHBoxLayout>

#include "data/evcmd/EvCmdScreenModels.h"

TFormEvCmd11830::TFormEvCmd11830(TEvCmdContext &context, QWidget *parent)
    : TFormEvCmdGroupsBase(11830, context, parent) {
  using namespace ev11830;
  PlaceField(Lay(Group(QStringLiteral("エスケープ位置"))), Map, QStringLiteral("エスケープ位置"),
             true, [] { return true; });
  QGroupBox *sw = Group(QStringLiteral("エスケープ後にONにするスイッチ"), nullptr, false);
  Check(Lay(sw), UseSwitch, QStringLiteral("有効"));
  SwitchField(Lay(sw), Switch);
  Finish();
}

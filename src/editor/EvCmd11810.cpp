/*
 * Dialog for event command 11810. A row of radios chooses between adding and removing a teleport
 * position. A place field is passed a predicate that is true only while the first operation
 * (adding) is selected. A switch group holds a checkbox and a switch field for the switch turned
 * on after teleporting.
 */
#include "editor/EvCmd11810.h"

#include <QHBoxLayout>

#include "data/evcmd/EvCmdScreenModels.h"

TFormEvCmd11810::TFormEvCmd11810(TEvCmdContext &context, QWidget *parent)
    : TFormEvCmdGroupsBase(11810, context, parent) {
  using namespace ev11810;
  OperationGroup(Operation,
                 {QStringLiteral("テレポート位置の追加"), QStringLiteral("テレポート位置の削除")});
  // Areas are places of their own; removing needs only the map.
  PlaceField(Lay(Group(QStringLiteral("テレポート位置"))), Map, QStringLiteral("テレポート位置"),
             true, [this] { return Model().Value(Operation) == 0; });
  QGroupBox *sw = Group(QStringLiteral("テレポート後にONにするスイッチ"), nullptr, false);
  Check(Lay(sw), UseSwitch, QStringLiteral("有効"));
  SwitchField(Lay(sw), Switch);
  Finish();
}

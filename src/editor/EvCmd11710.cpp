/*
 * Builds the tileset change form, a single combo over the database's chipset records, stored in
 * ev11710::Tileset.
 */
#include "editor/EvCmd11710.h"

#include <QHBoxLayout>

#include "data/database/ZD_DataBase.h"
#include "data/evcmd/EvCmdScreenModels.h"

TFormEvCmd11710::TFormEvCmd11710(TEvCmdContext &context, QWidget *parent)
    : TFormEvCmdGroupsBase(11710, context, parent) {
  RecordCombo(Lay(Group(QStringLiteral("チップセット"))), ev11710::Tileset,
              ZylDataBase().ChipSet());
  Finish();
}

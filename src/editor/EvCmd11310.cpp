/*
 * Builds the transparency command form: a single operation, turning transparency on or off, stored
 * in evChoice::Operation.
 */
#include "editor/EvCmd11310.h"

#include <QHBoxLayout>

#include "data/evcmd/EvCmdScreenModels.h"

TFormEvCmd11310::TFormEvCmd11310(TEvCmdContext &context, QWidget *parent)
    : TFormEvCmdGroupsBase(11310, context, parent) {
  OperationGroup(evChoice::Operation,
                 {QStringLiteral("透明状態にする"), QStringLiteral("透明状態を解除する")});
  Finish();
}

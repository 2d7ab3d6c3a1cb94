/*
 * Dialog for command 11960: a single row of two radios that store 0 for 禁止する and 1 for 許可する.
 */
#include "editor/EvCmd11960.h"

#include <QHBoxLayout>

#include "data/evcmd/EvCmdScreenModels.h"

TFormEvCmd11960::TFormEvCmd11960(TEvCmdContext &context, QWidget *parent)
    : TFormEvCmdGroupsBase(11960, context, parent) {
  OperationGroup(evChoice::Operation, {QStringLiteral("禁止する"), QStringLiteral("許可する")});
  Finish();
}

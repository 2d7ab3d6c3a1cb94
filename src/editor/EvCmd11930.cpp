/*
 * Dialog for command 11930: a single row of two radios that store 0 for 禁止する and 1 for 許可する.
 */
#include "editor/EvCmd11930.h"

#include <QHBoxLayout>

#include "data/evcmd/EvCmdScreenModels.h"

TFormEvCmd11930::TFormEvCmd11930(TEvCmdContext &context, QWidget *parent)
    : TFormEvCmdGroupsBase(11930, context, parent) {
  OperationGroup(evChoice::Operation, {QStringLiteral("禁止する"), QStringLiteral("許可する")});
  Finish();
}

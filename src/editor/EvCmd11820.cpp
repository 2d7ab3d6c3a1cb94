/*
 * Dialog for command 11820: a single row of two radios that store 0 for 禁止する and 1 for 許可する.
 */
#include "editor/EvCmd11820.h"

#include <QHBoxLayout>

#include "data/evcmd/EvCmdScreenModels.h"

TFormEvCmd11820::TFormEvCmd11820(TEvCmdContext &context, QWidget *parent)
    : TFormEvCmdGroupsBase(11820, context, parent) {
  OperationGroup(evChoice::Operation, {QStringLiteral("禁止する"), QStringLiteral("許可する")});
  Finish();
}

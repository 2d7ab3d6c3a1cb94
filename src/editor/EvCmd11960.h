/*
 * Dialog form class for event command 11960, on the grouped base.
 */
#pragma once
#include "editor/EvCmdGroups.h"

class TFormEvCmd11960 : public TFormEvCmdGroupsBase {
  Q_OBJECT
public:
  TFormEvCmd11960(TEvCmdContext &context, QWidget *parent = nullptr);
};

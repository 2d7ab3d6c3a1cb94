/*
 * Dialog form class for event command 12120, on the grouped base.
 */
#pragma once
#include "editor/EvCmdGroups.h"

class TFormEvCmd12120 : public TFormEvCmdGroupsBase {
  Q_OBJECT
public:
  TFormEvCmd12120(TEvCmdContext &context, QWidget *parent = nullptr);
};

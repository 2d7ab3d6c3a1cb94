/*
 * Dialog form class for event command 11840, on the grouped base.
 */
#pragma once
#include "editor/EvCmdGroups.h"

class TFormEvCmd11840 : public TFormEvCmdGroupsBase {
  Q_OBJECT
public:
  TFormEvCmd11840(TEvCmdContext &context, QWidget *parent = nullptr);
};

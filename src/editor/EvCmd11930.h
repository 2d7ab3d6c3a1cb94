/*
 * Dialog form class for event command 11930, on the grouped base.
 */
#pragma once
#include "editor/EvCmdGroups.h"

class TFormEvCmd11930 : public TFormEvCmdGroupsBase {
  Q_OBJECT
public:
  TFormEvCmd11930(TEvCmdContext &context, QWidget *parent = nullptr);
};

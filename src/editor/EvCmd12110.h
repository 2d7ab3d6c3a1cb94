/*
 * Dialog form class for event command 12110, on the grouped base.
 */
#pragma once
#include "editor/EvCmdGroups.h"

class TFormEvCmd12110 : public TFormEvCmdGroupsBase {
  Q_OBJECT
public:
  TFormEvCmd12110(TEvCmdContext &context, QWidget *parent = nullptr);
};

/*
 * Dialog form class for event command 11810, on the grouped base.
 */
#pragma once
#include "editor/EvCmdGroups.h"

class TFormEvCmd11810 : public TFormEvCmdGroupsBase {
  Q_OBJECT
public:
  TFormEvCmd11810(TEvCmdContext &context, QWidget *parent = nullptr);
};

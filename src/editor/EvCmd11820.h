/*
 * Dialog form class for event command 11820, on the grouped base.
 */
#pragma once
#include "editor/EvCmdGroups.h"

class TFormEvCmd11820 : public TFormEvCmdGroupsBase {
  Q_OBJECT
public:
  TFormEvCmd11820(TEvCmdContext &context, QWidget *parent = nullptr);
};

/*
 * Dialog form class for event command 13260, on the grouped base.
 */
#pragma once
#include "editor/EvCmdGroups.h"

class TFormEvCmd13260 : public TFormEvCmdGroupsBase {
  Q_OBJECT
public:
  TFormEvCmd13260(TEvCmdContext &context, QWidget *parent = nullptr);
};

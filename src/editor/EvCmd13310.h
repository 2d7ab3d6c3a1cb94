/*
 * Dialog form class for event command 13310, on the grouped base.
 */
#pragma once
#include "editor/EvCmdGroups.h"

class TFormEvCmd13310 : public TFormEvCmdGroupsBase {
  Q_OBJECT
public:
  TFormEvCmd13310(TEvCmdContext &context, QWidget *parent = nullptr);
};

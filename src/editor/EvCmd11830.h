/*
 * Dialog form class for event command 11830, on the grouped base.
 */
#pragma once
#include "editor/EvCmdGroups.h"

class TFormEvCmd11830 : public TFormEvCmdGroupsBase {
  Q_OBJECT
public:
  TFormEvCmd11830(TEvCmdContext &context, QWidget *parent = nullptr);
};

/*
 * Declares the screen-show transition form, a TFormEvCmdGroupsBase.
 */
#pragma once
#include "editor/EvCmdGroups.h"

class TFormEvCmd11020 : public TFormEvCmdGroupsBase {
  Q_OBJECT
public:
  TFormEvCmd11020(TEvCmdContext &context, QWidget *parent = nullptr);
};

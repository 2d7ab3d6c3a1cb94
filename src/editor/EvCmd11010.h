/*
 * Declares the screen-erase transition form, a TFormEvCmdGroupsBase.
 */
#pragma once
#include "editor/EvCmdGroups.h"

class TFormEvCmd11010 : public TFormEvCmdGroupsBase {
  Q_OBJECT
public:
  TFormEvCmd11010(TEvCmdContext &context, QWidget *parent = nullptr);
};

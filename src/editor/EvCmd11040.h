/*
 * Declares the editing form for event command 11040, a TFormEvCmdGroupsBase.
 */
#pragma once
#include "editor/EvCmdGroups.h"

class TFormEvCmd11040 : public TFormEvCmdGroupsBase {
  Q_OBJECT
public:
  TFormEvCmd11040(TEvCmdContext &context, QWidget *parent = nullptr);
};

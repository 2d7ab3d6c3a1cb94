/*
 * Declares the editing form for event command 11070, a TFormEvCmdGroupsBase.
 */
#pragma once
#include "editor/EvCmdGroups.h"

class TFormEvCmd11070 : public TFormEvCmdGroupsBase {
  Q_OBJECT
public:
  TFormEvCmd11070(TEvCmdContext &context, QWidget *parent = nullptr);
};

/*
 * Declares the editing form for event command 11410, a TFormEvCmdGroupsBase.
 */
#pragma once
#include "editor/EvCmdGroups.h"

class TFormEvCmd11410 : public TFormEvCmdGroupsBase {
  Q_OBJECT
public:
  TFormEvCmd11410(TEvCmdContext &context, QWidget *parent = nullptr);
};

/*
 * Declares the editing form for event command 11210, a TFormEvCmdGroupsBase.
 */
#pragma once
#include "editor/EvCmdGroups.h"

class TFormEvCmd11210 : public TFormEvCmdGroupsBase {
  Q_OBJECT
public:
  TFormEvCmd11210(TEvCmdContext &context, QWidget *parent = nullptr);
};

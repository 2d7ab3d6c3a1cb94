/*
 * Declares the editing form for event command 11130, a TFormEvCmdGroupsBase.
 */
#pragma once
#include "editor/EvCmdGroups.h"

class TFormEvCmd11130 : public TFormEvCmdGroupsBase {
  Q_OBJECT
public:
  TFormEvCmd11130(TEvCmdContext &context, QWidget *parent = nullptr);
};

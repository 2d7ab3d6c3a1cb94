/*
 * Declares the editing form for event command 11740, a TFormEvCmdGroupsBase.
 */
#pragma once
#include "editor/EvCmdGroups.h"

class TFormEvCmd11740 : public TFormEvCmdGroupsBase {
  Q_OBJECT
public:
  TFormEvCmd11740(TEvCmdContext &context, QWidget *parent = nullptr);
};

/*
 * Declares the editing form for event command 11710, a TFormEvCmdGroupsBase.
 */
#pragma once
#include "editor/EvCmdGroups.h"

class TFormEvCmd11710 : public TFormEvCmdGroupsBase {
  Q_OBJECT
public:
  TFormEvCmd11710(TEvCmdContext &context, QWidget *parent = nullptr);
};

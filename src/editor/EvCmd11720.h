/*
 * Declares the editing form for event command 11720, a TFormEvCmdGroupsBase.
 */
#pragma once
#include "editor/EvCmdGroups.h"

class TFormEvCmd11720 : public TFormEvCmdGroupsBase {
  Q_OBJECT
public:
  TFormEvCmd11720(TEvCmdContext &context, QWidget *parent = nullptr);
};

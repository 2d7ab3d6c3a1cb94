/*
 * Declares the editing form for event command 11610, a TFormEvCmdGroupsBase.
 */
#pragma once
#include "editor/EvCmdGroups.h"

class TFormEvCmd11610 : public TFormEvCmdGroupsBase {
  Q_OBJECT
public:
  TFormEvCmd11610(TEvCmdContext &context, QWidget *parent = nullptr);
};

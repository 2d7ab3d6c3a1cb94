/*
 * Declares the editing form for event command 11560, a TFormEvCmdGroupsBase.
 */
#pragma once
#include "editor/EvCmdGroups.h"

class TFormEvCmd11560 : public TFormEvCmdGroupsBase {
  Q_OBJECT
public:
  TFormEvCmd11560(TEvCmdContext &context, QWidget *parent = nullptr);
};

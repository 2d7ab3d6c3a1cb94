/*
 * Declares the editing form for event command 11060, a TFormEvCmdGroupsBase.
 */
#pragma once
#include "editor/EvCmdGroups.h"

class TFormEvCmd11060 : public TFormEvCmdGroupsBase {
  Q_OBJECT
public:
  TFormEvCmd11060(TEvCmdContext &context, QWidget *parent = nullptr);
};

/*
 * Declares the editing form for event command 11310, a TFormEvCmdGroupsBase.
 */
#pragma once
#include "editor/EvCmdGroups.h"

class TFormEvCmd11310 : public TFormEvCmdGroupsBase {
  Q_OBJECT
public:
  TFormEvCmd11310(TEvCmdContext &context, QWidget *parent = nullptr);
};

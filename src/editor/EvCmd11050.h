/*
 * Declares the editing form for event command 11050, a TFormEvCmdGroupsBase.
 */
#pragma once
#include "editor/EvCmdGroups.h"

class TFormEvCmd11050 : public TFormEvCmdGroupsBase {
  Q_OBJECT
public:
  TFormEvCmd11050(TEvCmdContext &context, QWidget *parent = nullptr);
};

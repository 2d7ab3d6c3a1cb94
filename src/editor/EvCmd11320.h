/*
 * Declares the editing form for event command 11320, a TFormEvCmdGroupsBase.
 */
#pragma once
#include "editor/EvCmdGroups.h"

class TFormEvCmd11320 : public TFormEvCmdGroupsBase {
  Q_OBJECT
public:
  TFormEvCmd11320(TEvCmdContext &context, QWidget *parent = nullptr);
};
